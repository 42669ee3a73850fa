#include "files/file_error.h"

#include <cerrno>
#include <cstring>

namespace kviral {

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
  return {detail, detail};
}

Error errorOfCode(int code) {
  return errorOf(systemErrorText(code));
}

Error fileError(std::string_view doing, const std::filesystem::path& path, const Error& cause) {
  std::string message(doing);
  message += " \"";
  message += path.string();
  message += "\": ";
  message += cause.detail;
  return {std::move(message), cause.detail};
}

}  // namespace kviral
