#include "graphs/picture_format.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace kviral {

std::optional<PictureFormat> pictureFormatOf(const std::filesystem::path& picture) {
  std::string extension = picture.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
  });
  static constexpr std::array<std::pair<std::string_view, PictureFormat>, 5> Extensions{{
      {".svg", PictureFormat::Svg},
      {".png", PictureFormat::Png},
      {".pdf", PictureFormat::Pdf},
      {".jpg", PictureFormat::Jpeg},
      {".jpeg", PictureFormat::Jpeg},
  }};
  for (const auto& [name, format] : Extensions)
    if (extension == name) return format;
  return std::nullopt;
}

std::string_view rendererFormatOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::Svg:
      return "svg";
    case PictureFormat::Png:
      return "png";
    case PictureFormat::Pdf:
      return "pdf";
    case PictureFormat::Jpeg:
      return "jpg";
  }
  return "svg";
}

std::string_view extensionOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::Svg:
      return ".svg";
    case PictureFormat::Png:
      return ".png";
    case PictureFormat::Pdf:
      return ".pdf";
    case PictureFormat::Jpeg:
      return ".jpg";
  }
  return ".svg";
}

}  // namespace kviral
