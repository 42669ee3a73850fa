#include "files/file_error.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace kviral {

TFileError FileErrorFromCode(int Code) {
  if (Code == EACCES || Code == EPERM || Code == EROFS) return {"File access denied"};
  if (Code != 0) {
    const char* Text = std::strerror(Code);
    // glibc answers unknown codes with "Unknown error N": that has no text of its own.
    if (Text != nullptr && *Text != '\0' && std::strncmp(Text, "Unknown error", 13) != 0) {
      return {Text};
    }
  }
  return {"I/O error " + std::to_string(Code)};
}

}  // namespace kviral
