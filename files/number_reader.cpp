/*
 * Supplies bytes one at a time, from memory or from a stdio file, and turns them into 8-bit
 * numbers. NumberReader keeps one character of lookahead, so a token cut at MaxTokenLength goes on
 * from the character that ended it.
 */
#include "files/number_reader.h"

#include <cerrno>
#include <cstdint>

#include "files/file_error.h"
#include "model/text_to_number.h"

namespace kviral {

int TextSource::next() {
  if (m_position >= m_text.size()) return -1;
  return static_cast<unsigned char>(m_text[m_position++]);
}

int StdioSource::next() {
  if (m_error) return -1;
  // Once set, the error makes every later call return -1. The count is taken before getc, so at
  // most maxBytes bytes are read.
  if (m_bytesRead >= m_maxBytes) {
    m_error = errorOfCode(EFBIG);
    return -1;
  }
  ++m_bytesRead;
  errno = 0;
  const int c = std::getc(m_file);
  if (c == EOF && std::ferror(m_file)) m_error = errorOfCode(errno != 0 ? errno : EIO);
  return c == EOF ? -1 : c;
}

int NumberReader::nextChar() {
  if (m_pending >= 0) {
    const int c = m_pending;
    m_pending = -1;
    return c;
  }
  return m_source.next();
}

Result<Number> NumberReader::read() {
  int c = nextChar();
  while (c >= 0 && c <= ' ') c = nextChar();
  if (c < 0) {
    if (auto error = m_source.error()) return *error;
    return Number{0};
  }

  char token[MaxTokenLength];
  int length = 0;
  while (c > ' ' && length < MaxTokenLength) {
    token[length++] = static_cast<char>(c);
    c = nextChar();
  }
  // The character after the token: a separator, the end, or the start of the
  // next token when this one was cut after MaxTokenLength characters.
  if (c > ' ') {
    m_pending = c;
  } else if (c < 0) {
    if (auto error = m_source.error()) return *error;
  }

  const std::optional<std::int32_t> number =
      textToNumber(std::string_view(token, static_cast<std::size_t>(length)));
  if (!number) return errorOf(std::string(InvalidNumericInputText));
  // Only the low byte is kept: e.g. 300 becomes 44 and 256 becomes 0.
  return static_cast<Number>(static_cast<std::uint32_t>(*number) & 0xFFu);
}

}  // namespace kviral
