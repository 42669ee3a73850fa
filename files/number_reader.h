// Reads the numbers of an automaton file one after another.
//
// Numbers are separated by any run of characters with codes 0 to 32; a number
// is at most 32 characters long (a longer run is cut after its 32nd character
// and the rest is the next number) and is read by TextToNumber. Only the low
// 8 bits are kept. Past the end every number reads as 0, without an error.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

#include "files/file_error.h"
#include "model/automaton.h"

namespace kviral {

// Where the characters come from.
class TByteSource {
 public:
  virtual ~TByteSource() = default;
  // The next character as 0..255, or -1 at the end or on a read error.
  virtual int Next() = 0;
  // The read error that ended the input, if any.
  virtual std::optional<TFileError> Error() const { return std::nullopt; }
};

class TTextSource final : public TByteSource {
 public:
  explicit TTextSource(std::string_view Text) : Text(Text) {}
  int Next() override;

 private:
  std::string_view Text;
  std::size_t Position = 0;
};

// Reads an open stdio file; the caller keeps and closes it. An input that
// goes on beyond MaxBytes (say /dev/zero) ends with "File too large" instead
// of never ending.
class TStdioSource final : public TByteSource {
 public:
  static constexpr long long DefaultMaxBytes = 64LL * 1024 * 1024;

  explicit TStdioSource(std::FILE* File, long long MaxBytes = DefaultMaxBytes)
      : File(File), MaxBytes(MaxBytes) {}
  int Next() override;
  std::optional<TFileError> Error() const override { return ReadError; }

 private:
  std::FILE* File;
  long long MaxBytes;
  long long BytesRead = 0;
  std::optional<TFileError> ReadError;
};

class TNumberReader {
 public:
  static constexpr int MaxTokenLength = 32;

  explicit TNumberReader(TByteSource& Source) : Source(Source) {}

  // The next number into Value (0 past the end). An error for a token that is
  // not a number ("Invalid numeric input") or for a failed read.
  std::optional<TFileError> Read(TNumber& Value);

 private:
  int NextChar();

  TByteSource& Source;
  int Pending = -1;  // a character read ahead, or -1
};

}  // namespace kviral
