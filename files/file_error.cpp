#include "files/file_error.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace kviral {

namespace {

bool isContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// The length of the well-formed UTF-8 character text starts with, or 1 for
// anything else (a single byte of its own).
std::size_t utf8SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
  }
  if (length == 1 || text.size() < length) return 1;
  for (std::size_t k = 1; k < length; ++k) {
    if (!isContinuation(text[k])) return 1;
  }
  const auto second = static_cast<unsigned char>(text[1]);
  // Overlong forms, surrogates and values above U+10FFFF.
  if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f) ||
      (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second > 0x8f)) {
    return 1;
  }
  return length;
}

}  // namespace

std::string systemErrorText(int code) {
  if (code == EACCES || code == EPERM || code == EROFS) return "File access denied";
  if (code != 0) {
    const char* text = std::strerror(code);
    // glibc answers unknown codes with "Unknown error N": that has no text of its own.
    if (text != nullptr && *text != '\0' && std::strncmp(text, "Unknown error", 13) != 0) {
      return text;
    }
  }
  return "I/O error " + std::to_string(code);
}

Error errorOf(std::string detail) {
  return {detail, std::move(detail)};
}

Error errorOfCode(int code) {
  return errorOf(systemErrorText(code));
}

std::string printableText(std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  const auto escape = [&](std::string_view bytes) {
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      shown += "\\x";
      shown += Hex[byte >> 4];
      shown += Hex[byte & 0xf];
    }
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = utf8SequenceLength(text.substr(i));
    if (length > 1) {
      // U+0080..U+009F are the C1 controls, as a UTF-8 terminal reads them.
      const bool control = byte == 0xc2 && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
      if (control) {
        escape(text.substr(i, length));
      } else {
        shown += text.substr(i, length);
      }
      i += length;
      continue;
    }
    // A single byte: ASCII, or a byte of no UTF-8 character (kept, but for
    // those that a Latin-1 terminal takes for C1 controls).
    if (byte < 0x20 || byte == 0x7f || (byte >= 0x80 && byte <= 0x9f)) {
      escape(text.substr(i, 1));
    } else {
      shown += text[i];
    }
    ++i;
  }
  return shown;
}

Error fileError(std::string_view doing, const std::filesystem::path& path, const Error& cause) {
  std::string message = tr(std::string(doing));
  message += " \"";
  message += printableText(path.string());
  message += "\": ";
  message += printableText(cause.detail);
  return {std::move(message), cause.detail};
}

}  // namespace kviral
