// kviral-cli render run as a program, with the real Graphviz renderer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct RenderCase {
  const char* file;
  const char* automaton;
};

void PrintTo(const RenderCase& renderCase, std::ostream* out) {
  *out << renderCase.file << " " << renderCase.automaton;
}

class CliRender : public testing::TestWithParam<RenderCase> {};

TEST_P(CliRender, WritesAJpegpicture) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString picture = folder.filePath("graph.jpg");
  QProcess cli;
  cli.start(KVIRAL_CLI, {"render", QStringLiteral(KVIRAL_TEST_DATA "/files/") + GetParam().file,
                         picture, GetParam().automaton});
  ASSERT_TRUE(cli.waitForFinished(60000));
  EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  EXPECT_TRUE(cli.readAllStandardOutput().isEmpty());

  QImageReader reader(picture);
  EXPECT_EQ(reader.format(), "jpeg");
  const QImage image = reader.read();
  ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
  EXPECT_GT(image.width(), 10);
  EXPECT_GT(image.height(), 10);
}

INSTANTIATE_TEST_SUITE_P(Automata, CliRender,
                         testing::Values(RenderCase{"mealy_example.mla", "mealy"},
                                         RenderCase{"mealy_example.mla", "min-moore"},
                                         RenderCase{"moore_graph.mra", "moore"},
                                         RenderCase{"ring33_uniform.mla", "mealy"}));

TEST(CliRenderFailure, AFailingRendererLeavesNopictureAndExits2) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // A picture dot cannot write: its folder does not exist.
  const QString picture = folder.filePath("missing/graph.jpg");
  QProcess cli;
  cli.start(KVIRAL_CLI, {"render", KVIRAL_TEST_DATA "/files/mealy_example.mla", picture});
  ASSERT_TRUE(cli.waitForFinished(60000));
  EXPECT_EQ(cli.exitCode(), 2);
  EXPECT_TRUE(
      QString::fromUtf8(cli.readAllStandardError()).contains("Программа построения графов"));
  EXPECT_FALSE(QFile::exists(picture));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
