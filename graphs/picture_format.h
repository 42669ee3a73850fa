// The picture formats a graph can be drawn in, chosen by the picture's file
// name. Plain C++.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace kviral {

enum class PictureFormat { Svg, Png, Pdf, Jpeg };

// By the extension, in any letter case: .svg, .png, .pdf, .jpg or .jpeg;
// nothing for any other name.
std::optional<PictureFormat> pictureFormatOf(const std::filesystem::path& picture);

// The renderer's name of the format (dot's -T value).
std::string_view rendererFormatOf(PictureFormat format);

// The usual extension, with its dot.
std::string_view extensionOf(PictureFormat format);

}  // namespace kviral
