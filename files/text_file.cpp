#include "files/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <optional>
#include <random>
#include <string>

#include "files/file_error.h"
#include "files/file_kind.h"
#include "translation/translation.h"

namespace kviral {
namespace {

namespace fs = std::filesystem;

// As many links in a row as the kernel follows itself.
constexpr int MaxLinkHops = 40;

// The name a new file has while it is being put in place:
// ".<name>.kviral-<RandomLength letters or digits>.tmp".
constexpr std::string_view LeftoverMark = ".kviral-";
constexpr std::string_view LeftoverEnd = ".tmp";
constexpr std::size_t RandomLength = 8;
// Short enough for any file-name limit with the rest of the name.
constexpr std::size_t MaxStemLength = 200;
constexpr std::string_view RandomDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
// A leftover this old belongs to no save still running.
constexpr std::time_t LeftoverAgeSeconds = std::time_t{10} * 60;

constexpr int NameAttempts = 100;

class Descriptor {
 public:
  explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
  ~Descriptor() { close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return m_descriptor; }
  bool valid() const { return m_descriptor >= 0; }
  // Closes now; 0 or the errno of the failure.
  int close() {
    if (m_descriptor < 0) return 0;
    const int result = ::close(m_descriptor);
    m_descriptor = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int m_descriptor;
};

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

std::string leftoverName(const std::string& stem) {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  std::string name = "." + stem.substr(0, MaxStemLength) + std::string(LeftoverMark);
  for (std::size_t i = 0; i < RandomLength; ++i) {
    name += RandomDigits[generator() % RandomDigits.size()];
  }
  name += LeftoverEnd;
  return name;
}

bool isLeftoverName(std::string_view name) {
  const std::size_t tail = LeftoverMark.size() + RandomLength + LeftoverEnd.size();
  if (name.size() < 2 + tail || name.front() != '.' || !name.ends_with(LeftoverEnd)) return false;
  const std::string_view marked = name.substr(name.size() - tail);
  if (!marked.starts_with(LeftoverMark)) return false;
  const std::string_view random = marked.substr(LeftoverMark.size(), RandomLength);
  return random.find_first_not_of(RandomDigits) == std::string_view::npos;
}

// Removes what saves into this folder left behind when they were killed
// between naming and renaming: only regular files of this user with the
// leftover's name, and only once no save can still be using them.
void removeOldLeftovers(int folder) {
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;  // a folder one may write but not list
  DIR* entries = ::fdopendir(listed);
  if (entries == nullptr) {
    ::close(listed);
    return;
  }
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(entries)) {
    if (!isLeftoverName(entry->d_name)) continue;
    struct stat leftover {};
    if (::fstatat(folder, entry->d_name, &leftover, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(leftover.st_mode) && leftover.st_nlink == 1 && leftover.st_uid == ::geteuid() &&
        now - leftover.st_mtime >= LeftoverAgeSeconds) {
      ::unlinkat(folder, entry->d_name, 0);
    }
  }
  ::closedir(entries);
}

// Where the new file goes: path with its symbolic links followed one by
// one, so that a link, dangling or not, keeps pointing at the saved file.
Result<fs::path> linkTarget(const fs::path& path) {
  fs::path current = path;
  for (int hop = 0; hop <= MaxLinkHops; ++hop) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0) {
      if (errno == ENOENT) return current;
      return errorOfCode(errno);
    }
    if (!S_ISLNK(status.st_mode)) return current;
    // The links of /proc give 0 as their size.
    std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
    ssize_t length = 0;
    while ((length = ::readlink(current.c_str(), target.data(), target.size())) >=
           static_cast<ssize_t>(target.size())) {
      target.resize(target.size() * 2);
    }
    if (length < 0) return errorOfCode(errno);
    target.resize(static_cast<std::size_t>(length));
    // Not normalised: "a/../b" must go through the folder a really is.
    const fs::path next(target);
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return errorOfCode(ELOOP);
}

// One save: the folder the new file goes into, its name there, and the
// file it replaces, if any.
struct Save {
  int folder;
  std::string name;
  std::optional<struct stat> old;
};

// Gives the new file the old one's owner and group where this user may, then
// its mode (after the owner: a change of owner clears set-id bits).
void keepOwnerAndMode(int file, const struct stat& old) {
  struct stat created {};
  if (::fstat(file, &created) == 0 &&
      (created.st_uid != old.st_uid || created.st_gid != old.st_gid)) {
    // Without the right to give the file away, the group alone may still be ours to give.
    if (::fchown(file, old.st_uid, old.st_gid) != 0 && errno == EPERM &&
        ::fchown(file, static_cast<uid_t>(-1), old.st_gid) != 0) {
      // Owned by this user, as any file this user creates.
    }
  }
  if (::fchmod(file, old.st_mode & 07777) != 0) {
    // A file system without modes; the new file keeps the folder's defaults.
  }
}

// The whole content, the old file's attributes, and all of it on the disk;
// 0 or the errno of the failure.
int fill(int file, std::string_view text, const Save& save) {
  if (const int error = writeAll(file, text); error != 0) return error;
  if (save.old) keepOwnerAndMode(file, *save.old);
  return ::fsync(file) == 0 ? 0 : errno;
}

// Makes the rename itself survive a crash; a folder that cannot be opened
// for that is left to the system's own timing.
void syncFolder(const Save& save) {
  Descriptor folder(::openat(save.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid() && ::fsync(folder.get()) != 0) {
    // The file is in place; only its durability is the system's.
  }
}

// Gives an unnamed file a name in the folder; 0 or the errno of the failure.
int linkUnnamed(int file, const Save& save, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(file);
  if (::linkat(AT_FDCWD, self.c_str(), save.folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  const int error = errno;
  if (error == EEXIST) return error;
  // Without /proc; allowed to privileged processes only.
  if (::linkat(file, "", save.folder, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
  return errno == EEXIST ? EEXIST : error;
}

// Closes the complete file and renames it over the target in one step.
Result<void> putInPlace(const Save& save, Descriptor& file, const std::string& temporary) {
  int error = file.close();
  if (error == 0 &&
      ::renameat(save.folder, temporary.c_str(), save.folder, save.name.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    ::unlinkat(save.folder, temporary.c_str(), 0);
    return errorOfCode(error);
  }
  syncFolder(save);
  return {};
}

// The file written without a name: killed while writing, the save leaves
// nothing. Nothing when the file system cannot do this.
std::optional<Result<void>> saveUnnamed(const Save& save, std::string_view text) {
  Descriptor file(
      ::openat(save.folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, save.old ? 0600 : 0666));
  if (!file.valid()) return std::nullopt;
  if (const int error = fill(file.get(), text, save); error != 0) return errorOfCode(error);

  if (!save.old) {
    // Nothing to replace: the complete file takes the name in one step.
    const int error = linkUnnamed(file.get(), save, save.name);
    if (error == EEXIST) return errorOfCode(error);
    if (error != 0) return std::nullopt;
    syncFolder(save);
    return Result<void>{};
  }
  // A link cannot replace a name; a rename can, from a name of its own.
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    const std::string temporary = leftoverName(save.name);
    const int error = linkUnnamed(file.get(), save, temporary);
    if (error == 0) return putInPlace(save, file, temporary);
    if (error != EEXIST) return std::nullopt;
  }
  return errorOfCode(EEXIST);
}

// The file written under its leftover name from the start.
Result<void> saveNamed(const Save& save, std::string_view text) {
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    const std::string temporary = leftoverName(save.name);
    Descriptor file(::openat(save.folder, temporary.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, save.old ? 0600 : 0666));
    if (!file.valid()) {
      if (errno == EEXIST) continue;
      return errorOfCode(errno);
    }
    if (const int error = fill(file.get(), text, save); error != 0) {
      ::unlinkat(save.folder, temporary.c_str(), 0);
      return errorOfCode(error);
    }
    return putInPlace(save, file, temporary);
  }
  return errorOfCode(EEXIST);
}

}  // namespace

Result<void> writeTextFile(const std::filesystem::path& path, std::string_view text) {
  Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!file.valid()) return errorOfCode(errno);
  const int writeError = writeAll(file.get(), text);
  const int closeError = file.close();
  if (writeError != 0) return errorOfCode(writeError);
  if (closeError != 0) return errorOfCode(closeError);
  return {};
}

Result<void> writeTextFileAtomically(const std::filesystem::path& path, std::string_view text) {
  return writeTextFileAtomically(path, text, NewFileWay::Unnamed);
}

Result<void> writeTextFileAtomically(const std::filesystem::path& path, std::string_view text,
                                     NewFileWay way) {
  if (path.empty()) return errorOfCode(ENOENT);
  // What stands at the path, seen as the system sees it (all links followed).
  std::optional<struct stat> old;
  if (struct stat status{}; ::stat(path.c_str(), &status) == 0) {
    if (std::optional<Error> refused = notRegularFileError(status.st_mode)) return *refused;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errorOfCode(errno);
    old = status;
  } else if (errno != ENOENT) {
    return errorOfCode(errno);
  }

  const Result<fs::path> target = linkTarget(path);
  if (!target) return target.error();
  const fs::path name = target->filename();
  if (name.empty() || name == "." || name == "..") return errorOfCode(EISDIR);
  const fs::path folderPath = target->parent_path();
  // The folder is held open: every step below happens in the same one.
  Descriptor folder(
      ::open(folderPath.empty() ? "." : folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return errorOfCode(errno);

  if (old) {
    // The links read one by one must lead to the file the system found.
    struct stat found {};
    if (::fstatat(folder.get(), name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0 ||
        found.st_dev != old->st_dev || found.st_ino != old->st_ino) {
      return errorOf(tr("файл сменился во время сохранения"));
    }
  }

  const Save save{folder.get(), name.string(), old};
  removeOldLeftovers(save.folder);
  if (way == NewFileWay::Unnamed) {
    if (std::optional<Result<void>> saved = saveUnnamed(save, text)) return *saved;
  }
  return saveNamed(save, text);
}

void failWritesPastTheFileSizeLimit() {
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace kviral
