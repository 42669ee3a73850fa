// kviral-cli render run as a program, with the real Graphviz renderer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct TRenderCase {
  const char* File;
  const char* Automaton;
};

void PrintTo(const TRenderCase& Case, std::ostream* Out) {
  *Out << Case.File << " " << Case.Automaton;
}

class CliRender : public testing::TestWithParam<TRenderCase> {};

TEST_P(CliRender, WritesAJpegPicture) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const QString Picture = Folder.filePath("graph.jpg");
  QProcess Cli;
  Cli.start(KVIRAL_CLI, {"render", QStringLiteral(KVIRAL_TEST_DATA "/files/") + GetParam().File,
                         Picture, GetParam().Automaton});
  ASSERT_TRUE(Cli.waitForFinished(60000));
  EXPECT_EQ(Cli.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(Cli.exitCode(), 0) << Cli.readAllStandardError().toStdString();
  EXPECT_TRUE(Cli.readAllStandardOutput().isEmpty());

  QImageReader Reader(Picture);
  EXPECT_EQ(Reader.format(), "jpeg");
  const QImage Image = Reader.read();
  ASSERT_FALSE(Image.isNull()) << Reader.errorString().toStdString();
  EXPECT_GT(Image.width(), 10);
  EXPECT_GT(Image.height(), 10);
}

INSTANTIATE_TEST_SUITE_P(Automata, CliRender,
                         testing::Values(TRenderCase{"mealy_example.mla", "mealy"},
                                         TRenderCase{"mealy_example.mla", "min-moore"},
                                         TRenderCase{"moore_graph.mra", "moore"},
                                         TRenderCase{"ring33_uniform.mla", "mealy"}));

TEST(CliRenderFailure, AFailingRendererLeavesNoPictureAndExits2) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  // A picture dot cannot write: its folder does not exist.
  const QString Picture = Folder.filePath("missing/graph.jpg");
  QProcess Cli;
  Cli.start(KVIRAL_CLI, {"render", KVIRAL_TEST_DATA "/files/mealy_example.mla", Picture});
  ASSERT_TRUE(Cli.waitForFinished(60000));
  EXPECT_EQ(Cli.exitCode(), 2);
  EXPECT_TRUE(
      QString::fromUtf8(Cli.readAllStandardError()).contains("Программа построения графов"));
  EXPECT_FALSE(QFile::exists(Picture));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication Application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
