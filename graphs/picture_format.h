// The picture formats a graph can be drawn in: those Graphviz dot has a
// name for in FileFormats, chosen by the picture's file name. Plain C++.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_formats.h"

namespace kviral {

// The finest resolution a raster picture is made at, dots per inch.
inline constexpr int MaxPictureDpi = 2400;

// By the extension, in any letter case; nothing for a name that is not a
// picture's.
std::optional<FileFormat> pictureFormatOf(const std::filesystem::path& picture);

// The renderer's name of the format (dot's -T value).
std::string_view rendererFormatOf(FileFormat format);

// The usual extension, with its dot.
std::string extensionOf(FileFormat format);

}  // namespace kviral
