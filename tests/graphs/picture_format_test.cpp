// The picture's format by its file name.
#include "graphs/picture_format.h"

#include <gtest/gtest.h>

#include <optional>

namespace kviral {
namespace {

struct NameCase {
  const char* name;
  std::optional<PictureFormat> format;
};

TEST(PictureFormat, ByExtensionInAnyCase) {
  const NameCase cases[] = {
      {"graph.svg", PictureFormat::Svg},
      {"graph.png", PictureFormat::Png},
      {"graph.pdf", PictureFormat::Pdf},
      {"graph.jpg", PictureFormat::Jpeg},
      {"graph.jpeg", PictureFormat::Jpeg},
      {"GRAPH.JPEG", PictureFormat::Jpeg},
      {"Graph.Svg", PictureFormat::Svg},
      {"/some where/a.b/graph.PnG", PictureFormat::Png},
      {"pic\xff.pdf", PictureFormat::Pdf},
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
  for (const NameCase& c : cases) EXPECT_EQ(pictureFormatOf(c.name), c.format) << c.name;
}

TEST(PictureFormat, NamesForTheRenderer) {
  EXPECT_EQ(rendererFormatOf(PictureFormat::Svg), "svg");
  EXPECT_EQ(rendererFormatOf(PictureFormat::Png), "png");
  EXPECT_EQ(rendererFormatOf(PictureFormat::Pdf), "pdf");
  EXPECT_EQ(rendererFormatOf(PictureFormat::Jpeg), "jpg");
  // The usual extension reads back as its format.
  for (const PictureFormat format :
       {PictureFormat::Svg, PictureFormat::Png, PictureFormat::Pdf, PictureFormat::Jpeg})
    EXPECT_EQ(pictureFormatOf("a" + std::string(extensionOf(format))), format);
}

}  // namespace
}  // namespace kviral
