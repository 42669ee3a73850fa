#include "files/loadable.h"

#include <sys/stat.h>

#include <cerrno>

#include "files/file_error.h"
#include "files/file_kind.h"
#include "files/load.h"

namespace kviral {

Result<void> checkLoadable(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    return fileError(LoadFailedText, path, errorOfCode(errno));
  }
  if (std::optional<Error> refused = notRegularFileError(status.st_mode)) {
    return fileError(LoadFailedText, path, *refused);
  }
  // The reader would stop there with the same error, after reading it all.
  if (status.st_size > infoOf(fileFormatOf(path)).maxReadBytes) {
    return fileError(LoadFailedText, path, errorOfCode(EFBIG));
  }
  return {};
}

}  // namespace kviral
