/*
 * Maps picture file names and formats to dot's renderer names and extensions through infoOf; a
 * format that has no renderer name is not taken as a picture format.
 */
#include "graphs/picture_format.h"

namespace kviral {

std::optional<FileFormat> pictureFormatOf(const std::filesystem::path& picture) {
  const std::optional<FileFormat> named = formatOfName(picture);
  if (!named || rendererFormatOf(*named).empty()) return std::nullopt;
  return named;
}

std::string_view rendererFormatOf(FileFormat format) {
  return infoOf(format).renderer;
}

std::string extensionOf(FileFormat format) {
  return "." + std::string(infoOf(format).written);
}

}  // namespace kviral
