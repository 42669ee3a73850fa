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

// Writes text to a new file in path's folder, flushes it to the disk and
// renames it over path. On failure path keeps its earlier content and the
// temporary file is removed.
Result<void> writeTextFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace kviral
