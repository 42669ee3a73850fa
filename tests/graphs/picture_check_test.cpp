// Whole pictures pass; every cut-off or damaged one is refused. The
// fixtures are dot's own output for mealy_graph.dot.
#include "graphs/picture_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace kviral {
namespace {

std::string readFixture(const char* name) {
  std::ifstream in(std::string(KVIRAL_TEST_DATA "/graphs/pictures/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Fixture {
  const char* name;
  FileFormat format;
};

constexpr Fixture Fixtures[] = {
    {"mealy_graph.svg", FileFormat::Svg},
    {"mealy_graph.png", FileFormat::Png},
    {"mealy_graph.pdf", FileFormat::Pdf},
    {"mealy_graph.jpg", FileFormat::Jpeg},
};

TEST(PictureCheck, AcceptsWholePicturesOfTheirFormatOnly) {
  for (const Fixture& fixture : Fixtures) {
    const std::string bytes = readFixture(fixture.name);
    ASSERT_GT(bytes.size(), 1000u) << fixture.name;
    EXPECT_TRUE(checkPicture(fixture.format, bytes)) << fixture.name;
    for (const Fixture& other : Fixtures) {
      if (other.format == fixture.format) continue;
      EXPECT_FALSE(checkPicture(other.format, bytes)) << fixture.name << " as " << other.name;
    }
    EXPECT_FALSE(checkPicture(fixture.format, "")) << fixture.name;
  }
}

// A renderer stopped half way leaves a prefix of the file: none passes,
// whatever the cut, but for the line end after the last closing mark.
TEST(PictureCheck, RefusesEveryCutOffPicture) {
  for (const Fixture& fixture : Fixtures) {
    const std::string bytes = readFixture(fixture.name);
    std::size_t end = bytes.size();
    while (end > 0 && (bytes[end - 1] == '\n' || bytes[end - 1] == '\r')) --end;
    for (std::size_t length = 0; length < end; ++length) {
      const Result<void> checked = checkPicture(fixture.format, bytes.substr(0, length));
      ASSERT_FALSE(checked) << fixture.name << " cut to " << length << " bytes";
      EXPECT_FALSE(checked.error().message.empty());
    }
  }
}

TEST(PictureCheck, RefusesDamage) {
  std::string png = readFixture("mealy_graph.png");
  png[png.size() / 2] = char(png[png.size() / 2] ^ 0x20);  // a chunk's CRC no longer fits
  EXPECT_FALSE(checkPicture(FileFormat::Png, png));
  EXPECT_FALSE(checkPicture(FileFormat::Png, readFixture("mealy_graph.png") + "extra"));

  std::string svg = readFixture("mealy_graph.svg");
  svg.replace(svg.find("</g>"), 4, "</x>");
  EXPECT_FALSE(checkPicture(FileFormat::Svg, svg));
  EXPECT_FALSE(checkPicture(FileFormat::Svg, "<?xml version=\"1.0\"?><html></html>"));
  EXPECT_TRUE(checkPicture(FileFormat::Svg, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"));

  std::string jpeg = readFixture("mealy_graph.jpg");
  jpeg.erase(2, 2);  // the first segment's marker is gone
  EXPECT_FALSE(checkPicture(FileFormat::Jpeg, jpeg));

  EXPECT_FALSE(checkPicture(FileFormat::Pdf, "%PDF-1.5\n%%EO"));
  EXPECT_TRUE(checkPicture(FileFormat::Pdf, "%PDF-1.5\n%%EOF\r\n"));
}

}  // namespace
}  // namespace kviral
