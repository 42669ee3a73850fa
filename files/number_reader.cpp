#include "files/number_reader.h"

#include <cerrno>
#include <cstdint>

#include "model/text_to_number.h"

namespace kviral {

int TTextSource::Next() {
  if (Position >= Text.size()) return -1;
  return static_cast<unsigned char>(Text[Position++]);
}

int TStdioSource::Next() {
  if (ReadError) return -1;
  if (BytesRead >= MaxBytes) {
    ReadError = FileErrorFromCode(EFBIG);
    return -1;
  }
  ++BytesRead;
  errno = 0;
  const int Char = std::getc(File);
  if (Char == EOF && std::ferror(File) && !ReadError) {
    ReadError = FileErrorFromCode(errno != 0 ? errno : EIO);
  }
  return Char == EOF ? -1 : Char;
}

int TNumberReader::NextChar() {
  if (Pending >= 0) {
    const int Char = Pending;
    Pending = -1;
    return Char;
  }
  return Source.Next();
}

std::optional<TFileError> TNumberReader::Read(TNumber& Value) {
  Value = 0;
  int Char = NextChar();
  while (Char >= 0 && Char <= ' ') Char = NextChar();
  if (Char < 0) return Source.Error();

  char Token[MaxTokenLength];
  int Length = 0;
  while (Char > ' ' && Length < MaxTokenLength) {
    Token[Length++] = static_cast<char>(Char);
    Char = NextChar();
  }
  // The character after the token: a separator, the end, or the start of the
  // next token when this one was cut after MaxTokenLength characters.
  if (Char > ' ') {
    Pending = Char;
  } else if (Char < 0) {
    if (auto Error = Source.Error()) return Error;
  }

  const std::optional<std::int32_t> Number =
      TextToNumber(std::string_view(Token, static_cast<std::size_t>(Length)));
  if (!Number) return TFileError{InvalidNumericInputText};
  Value = static_cast<TNumber>(static_cast<std::uint32_t>(*Number) & 0xFFu);
  return std::nullopt;
}

}  // namespace kviral
