// Reads the numbers of an automaton file one after another.
//
// Numbers are separated by any run of characters with codes 0 to 32; a number
// is at most 32 characters long (a longer run is cut after its 32nd character
// and the rest is the next number) and is read by textToNumber. Only the low
// 8 bits are kept. Past the end every number reads as 0, without an error.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

#include "model/automaton.h"
#include "model/result.h"

namespace kviral {

// Where the characters come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next character as 0..255, or -1 at the end or on a read error.
  virtual int next() = 0;
  // The read error that ended the input, if any.
  virtual std::optional<Error> error() const { return std::nullopt; }
};

class TextSource final : public ByteSource {
 public:
  explicit TextSource(std::string_view text) : m_text(text) {}
  int next() override;

 private:
  std::string_view m_text;
  std::size_t m_position = 0;
};

// Reads an open stdio file; the caller keeps and closes it. An input that
// goes on beyond maxBytes (say /dev/zero) ends with "File too large" instead
// of never ending.
class StdioSource final : public ByteSource {
 public:
  StdioSource(std::FILE* file, long long maxBytes) : m_file(file), m_maxBytes(maxBytes) {}
  int next() override;
  std::optional<Error> error() const override { return m_error; }

 private:
  std::FILE* m_file;
  long long m_maxBytes;
  long long m_bytesRead = 0;
  std::optional<Error> m_error;
};

class NumberReader {
 public:
  static constexpr int MaxTokenLength = 32;

  explicit NumberReader(ByteSource& source) : m_source(source) {}

  // The next number (0 past the end), or an error for a token that is not a
  // number ("Invalid numeric input") or for a failed read.
  Result<Number> read();

 private:
  int nextChar();

  ByteSource& m_source;
  int m_pending = -1;  // a character read ahead, or -1
};

}  // namespace kviral
