// Writing a whole text file in one call, with the error as a value.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "files/file_error.h"

namespace kviral {

// Creates or truncates Path and writes Text as it is (no line-end
// translation). On failure what was written before it stays in the file.
std::optional<TFileError> WriteTextFile(const std::filesystem::path& Path, std::string_view Text);

// Writes Text to a new file in Path's folder, flushes it to the disk and
// renames it over Path. On failure Path keeps its earlier content and the
// temporary file is removed.
std::optional<TFileError> WriteTextFileAtomically(const std::filesystem::path& Path,
                                                  std::string_view Text);

}  // namespace kviral
