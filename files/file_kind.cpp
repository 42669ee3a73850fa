/*
 * Turns a file's st_mode into the error that refuses it, or into nothing for a regular file.
 * Regular files are tested first, then each special kind in turn, with a general message for any
 * other kind.
 */
#include "files/file_kind.h"

#include <sys/stat.h>

#include <cerrno>

#include "files/file_error.h"
#include "translation/translation.h"

namespace kviral {

std::optional<Error> notRegularFileError(mode_t mode) {
  if (S_ISREG(mode)) return std::nullopt;
  // A folder gets the system's own EISDIR message instead of a translated text.
  if (S_ISDIR(mode)) return errorOfCode(EISDIR);
  if (S_ISCHR(mode)) return errorOf(tr("это не обычный файл, а символьное устройство"));
  if (S_ISBLK(mode)) return errorOf(tr("это не обычный файл, а блочное устройство"));
  if (S_ISFIFO(mode)) return errorOf(tr("это не обычный файл, а именованный канал"));
  if (S_ISSOCK(mode)) return errorOf(tr("это не обычный файл, а сокет"));
  return errorOf(tr("это не обычный файл"));
}

}  // namespace kviral
