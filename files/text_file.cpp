#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

namespace kviral {
namespace {

// Writes all of Text to an open descriptor; 0 or the errno of the failure.
int WriteAll(int Descriptor, std::string_view Text) {
  while (!Text.empty()) {
    const ssize_t Written = ::write(Descriptor, Text.data(), Text.size());
    if (Written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    Text.remove_prefix(static_cast<std::size_t>(Written));
  }
  return 0;
}

// Closes the descriptor; 0 or the errno of the failure.
int CloseDescriptor(int Descriptor) {
  return ::close(Descriptor) == 0 ? 0 : errno;
}

std::string RandomSuffix() {
  static std::mt19937_64 Generator{std::random_device{}()};
  static constexpr char Digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string Suffix(8, '0');
  for (char& Digit : Suffix) Digit = Digits[Generator() % (sizeof(Digits) - 1)];
  return Suffix;
}

// The file actually replaced: a symbolic link is followed, so saving through
// a link updates the file it points to instead of replacing the link.
std::filesystem::path ResolveTarget(const std::filesystem::path& Path) {
  std::error_code Error;
  if (std::filesystem::is_symlink(Path, Error)) {
    std::filesystem::path Target = std::filesystem::weakly_canonical(Path, Error);
    if (!Error) return Target;
  }
  return Path;
}

}  // namespace

std::optional<TFileError> WriteTextFile(const std::filesystem::path& Path, std::string_view Text) {
  const int Descriptor = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (Descriptor < 0) return FileErrorFromCode(errno);
  const int WriteError = WriteAll(Descriptor, Text);
  const int CloseError = CloseDescriptor(Descriptor);
  if (WriteError != 0) return FileErrorFromCode(WriteError);
  if (CloseError != 0) return FileErrorFromCode(CloseError);
  return std::nullopt;
}

std::optional<TFileError> WriteTextFileAtomically(const std::filesystem::path& Path,
                                                  std::string_view Text) {
  const std::filesystem::path Target = ResolveTarget(Path);
  const std::filesystem::path Folder = Target.parent_path();
  // Hidden, and short enough for any file-name limit.
  const std::string BaseName = "." + Target.filename().string().substr(0, 200) + ".";

  std::filesystem::path Temporary;
  int Descriptor = -1;
  for (int Attempt = 0; Attempt < 100 && Descriptor < 0; ++Attempt) {
    Temporary = Folder / (BaseName + RandomSuffix() + ".tmp");
    Descriptor = ::open(Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (Descriptor < 0 && errno != EEXIST) return FileErrorFromCode(errno);
  }
  if (Descriptor < 0) return FileErrorFromCode(EEXIST);

  // A file saved over keeps its permissions.
  struct stat Existing {};
  if (::stat(Target.c_str(), &Existing) == 0 && S_ISREG(Existing.st_mode)) {
    (void)::fchmod(Descriptor, Existing.st_mode & 07777);
  }

  int Error = WriteAll(Descriptor, Text);
  if (Error == 0 && ::fsync(Descriptor) != 0) Error = errno;
  const int CloseError = CloseDescriptor(Descriptor);
  if (Error == 0) Error = CloseError;
  if (Error == 0 && ::rename(Temporary.c_str(), Target.c_str()) != 0) Error = errno;
  if (Error != 0) {
    ::unlink(Temporary.c_str());
    return FileErrorFromCode(Error);
  }
  return std::nullopt;
}

}  // namespace kviral
