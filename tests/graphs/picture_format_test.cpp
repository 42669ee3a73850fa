// The picture's format by its file name.
#include "graphs/picture_format.h"

#include <gtest/gtest.h>

#include <optional>

namespace kviral {
namespace {

// One file name and the format pictureFormatOf should give it; nullopt means the name must be
// refused.
struct NameCase {
  const char* name;
  std::optional<FileFormat> format;
};

TEST(PictureFormat, ByExtensionInAnyCase) {
  // The cases cover mixed case, dots in folder names, a byte that is not UTF-8, near-miss
  // extensions such as "jp" and "svgz", a trailing slash, a later extension, and names that are
  // only an extension.
  const NameCase cases[] = {
      {"graph.svg", FileFormat::Svg},
      {"graph.png", FileFormat::Png},
      {"graph.pdf", FileFormat::Pdf},
      {"graph.jpg", FileFormat::Jpeg},
      {"graph.jpeg", FileFormat::Jpeg},
      {"GRAPH.JPEG", FileFormat::Jpeg},
      {"Graph.Svg", FileFormat::Svg},
      {"/some where/a.b/graph.PnG", FileFormat::Png},
      {"pic\xff.pdf", FileFormat::Pdf},
      {"graph.gif", std::nullopt},
      {"graph.svgz", std::nullopt},
      {"graph.jp", std::nullopt},
      {"graph", std::nullopt},
      {"svg", std::nullopt},
      {".svg", std::nullopt},  // a hidden file with no extension
      {"graph.svg/", std::nullopt},
      {"graph.svg.txt", std::nullopt},
      {"", std::nullopt},
  };
  // Each failure prints its name, so a broken case can be found among the rest.
  for (const NameCase& c : cases) EXPECT_EQ(pictureFormatOf(c.name), c.format) << c.name;
}

TEST(PictureFormat, NamesForTheRenderer) {
  EXPECT_EQ(rendererFormatOf(FileFormat::Svg), "svg");
  EXPECT_EQ(rendererFormatOf(FileFormat::Png), "png");
  EXPECT_EQ(rendererFormatOf(FileFormat::Pdf), "pdf");
  // Jpeg is named "jpg" here, though pictureFormatOf takes both "jpg" and "jpeg".
  EXPECT_EQ(rendererFormatOf(FileFormat::Jpeg), "jpg");
  // The usual extension reads back as its format.
  for (const FileFormat format :
       {FileFormat::Svg, FileFormat::Png, FileFormat::Pdf, FileFormat::Jpeg})
    EXPECT_EQ(pictureFormatOf("a" + std::string(extensionOf(format))), format);
}

}  // namespace
}  // namespace kviral
