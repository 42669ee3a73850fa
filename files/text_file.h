// Writing a whole text file in one call.
#pragma once

#include <filesystem>
#include <string_view>

#include "model/result.h"

namespace kviral {

// Creates or truncates path and writes text as it is (no line-end
// translation). On failure what was written before it stays in the file.
// Errors carry the system's text only; the caller names the file.
Result<void> writeTextFile(const std::filesystem::path& path, std::string_view text);

// The safe save every writer uses: text (any bytes) becomes the whole
// content of path, or nothing changes.
// - What stands at path must be a regular file (links followed) that this
//   user may write, or nothing: a folder, device, FIFO or socket is refused
//   by name, a write-protected file with "File access denied".
// - A symbolic link (dangling or not, or a chain of them) stays: the file it
//   points to is written. A relative link is read from the link's folder.
// - The new file is written beside the target, flushed to the disk and then
//   takes the target's name in one step, with the old file's mode and, as
//   far as the system lets this user, its owner and group. Other hard links
//   to the old file keep the old content.
// - Interrupted at any moment (a signal, a full disk), the old file or the
//   new one stands. The new content has no name until it is complete where
//   the file system can do that (O_TMPFILE); otherwise, and for the instant
//   between naming and renaming, it is ".<name>.kviral-<8 letters or
//   digits>.tmp", which a later save into that folder removes once it is
//   10 minutes old.
// Errors carry the system's text (or the refusal) only; the caller names the
// file.
Result<void> writeTextFileAtomically(const std::filesystem::path& path, std::string_view text);

// How the new file is made before it takes the target's name. The save
// above tries Unnamed and falls back to Named; a test chooses Named to run
// the fallback on a file system that has O_TMPFILE.
enum class NewFileWay { Unnamed, Named };
Result<void> writeTextFileAtomically(const std::filesystem::path& path, std::string_view text,
                                     NewFileWay way);

// A write past the file size limit (ulimit -f) kills the process with
// SIGXFSZ unless the signal is ignored; ignored, it fails with "File too
// large" as any other failed write. The programs call this first thing.
void failWritesPastTheFileSizeLimit();

}  // namespace kviral
