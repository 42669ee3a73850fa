#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "files/file_error.h"

namespace kviral {
namespace {

// Writes all of text to an open descriptor; 0 or the errno of the failure.
int writeAll(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Closes the descriptor; 0 or the errno of the failure.
int closeDescriptor(int descriptor) {
  return ::close(descriptor) == 0 ? 0 : errno;
}

std::string randomSuffix() {
  static std::mt19937_64 generator{std::random_device{}()};
  static constexpr char Digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string suffix(8, '0');
  for (char& digit : suffix) digit = Digits[generator() % (sizeof(Digits) - 1)];
  return suffix;
}

// The file actually replaced: a symbolic link is followed, so saving through
// a link updates the file it points to instead of replacing the link.
std::filesystem::path resolveTarget(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_symlink(path, error)) {
    std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    if (!error) return target;
  }
  return path;
}

}  // namespace

Result<void> writeTextFile(const std::filesystem::path& path, std::string_view text) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0) return errorOfCode(errno);
  const int writeError = writeAll(descriptor, text);
  const int closeError = closeDescriptor(descriptor);
  if (writeError != 0) return errorOfCode(writeError);
  if (closeError != 0) return errorOfCode(closeError);
  return {};
}

Result<void> writeTextFileAtomically(const std::filesystem::path& path, std::string_view text) {
  const std::filesystem::path target = resolveTarget(path);
  const std::filesystem::path folder = target.parent_path();
  // Hidden, and short enough for any file-name limit.
  const std::string baseName = "." + target.filename().string().substr(0, 200) + ".";

  std::filesystem::path temporary;
  int descriptor = -1;
  for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
    temporary = folder / (baseName + randomSuffix() + ".tmp");
    descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno != EEXIST) return errorOfCode(errno);
  }
  if (descriptor < 0) return errorOfCode(EEXIST);

  // A file saved over keeps its permissions.
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    (void)::fchmod(descriptor, existing.st_mode & 07777);
  }

  int error = writeAll(descriptor, text);
  if (error == 0 && ::fsync(descriptor) != 0) error = errno;
  const int closeError = closeDescriptor(descriptor);
  if (error == 0) error = closeError;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return errorOfCode(error);
  }
  return {};
}

}  // namespace kviral
