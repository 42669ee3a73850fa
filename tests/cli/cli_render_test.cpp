// kviral-cli render run as a program: the format by the picture's
// extension, each read back by its own reader, with the real Graphviz dot;
// names that are not UTF-8; and, with fake renderers on PATH, the old
// picture kept on failure and the layout options the graph's size brings.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>  // environ

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "files/automaton_file.h"
#include "files/load.h"
#include "graphs/dot_writer.h"
#include "graphs/graph_model.h"
#include "tests/model/model_builders.h"

namespace {

const QString Data = QStringLiteral(KVIRAL_TEST_DATA);

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

struct CliRun {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

// path: the search path the tool runs with; empty keeps the test's own.
CliRun runCli(const QStringList& arguments, const QString& path = {}) {
  QProcess cli;
  if (!path.isEmpty()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), path);
    cli.setProcessEnvironment(environment);
  }
  cli.start(QStringLiteral(KVIRAL_CLI), arguments);
  CliRun run;
  if (!cli.waitForFinished(120000) || cli.exitStatus() != QProcess::NormalExit) return run;
  run.exitCode = cli.exitCode();
  run.out = cli.readAllStandardOutput();
  run.err = cli.readAllStandardError();
  return run;
}

QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

struct FormatCase {
  const char* file;
  const char* automaton;
  const char* picture;
  const char* reader;  // the image reader's format; "svg" and "pdf" are read otherwise
};

void PrintTo(const FormatCase& c, std::ostream* out) {
  *out << c.file << " " << c.automaton << " " << c.picture;
}

class CliRenderFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(CliRenderFormat, WritesThePictureItsExtensionNames) {
  const FormatCase& c = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString picture = folder.filePath(c.picture);
  writeFile(picture, "an older picture");
  const CliRun run = runCli({"render", Data + "/files/" + c.file, picture, c.automaton});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_EQ(entries(folder.path()), QStringList{c.picture});

  const std::string reader = c.reader;
  if (reader == "svg") {
    QSvgRenderer svg(picture);
    ASSERT_TRUE(svg.isValid());
    EXPECT_GT(svg.defaultSize().width(), 10);
  } else if (reader == "pdf") {
    const QByteArray bytes = readFile(picture);
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
  } else {
    QImageReader image(picture);
    EXPECT_EQ(image.format(), QByteArray(c.reader));
    const QImage read = image.read();
    ASSERT_FALSE(read.isNull()) << image.errorString().toStdString();
    EXPECT_GT(read.width(), 10);
    EXPECT_GT(read.height(), 10);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CliRenderFormat,
    testing::Values(FormatCase{"mealy_example.mla", "mealy", "graph.svg", "svg"},
                    FormatCase{"mealy_example.mla", "min-moore", "graph.png", "png"},
                    FormatCase{"moore_graph.mra", "moore", "graph.pdf", "pdf"},
                    FormatCase{"ring33_uniform.mla", "mealy", "graph.jpg", "jpeg"},
                    FormatCase{"mealy_example.mla", "min-mealy", "Graph.JPEG", "jpeg"}));

// A protocol-like model of 57 states, 8 inputs and 6 outputs, more than fit
// before 255 was the limit: eight states behave as eight others and merge,
// and its Moore form needs 192 states. Processed, drawn and written.
TEST(CliLargeModel, FiftySevenStatesAreProcessedDrawnAndSaved) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString model = Data + "/files/protocol57.mla";
  CliRun run = runCli({"process", model, folder.path()});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const std::pair<const char*, const char*> written[] = {
      {"mealy.mla", "0\r\n57\r\n8\r\n6\r\n"},
      {"moore.mra", "1\r\n192\r\n8\r\n6\r\n"},
      {"min-mealy.mla", "0\r\n49\r\n8\r\n6\r\n"},
      {"min-moore.mra", "1\r\n183\r\n8\r\n6\r\n"}};
  for (const auto& [name, counts] : written)
    EXPECT_TRUE(readFile(folder.filePath(name)).startsWith(counts)) << name;
  EXPECT_EQ(readFile(folder.filePath("mealy.mla")), readFile(model));

  // Each of the four drawn by the real dot, the large ones laid out by force.
  for (const char* automaton : {"mealy", "moore", "min-mealy", "min-moore"}) {
    const QString picture = folder.filePath(QStringLiteral("%1.svg").arg(automaton));
    run = runCli({"render", model, picture, automaton});
    ASSERT_EQ(run.exitCode, 0) << automaton << ": " << run.err.toStdString();
    QSvgRenderer svg(picture);
    EXPECT_TRUE(svg.isValid()) << automaton;
  }

  // Eight inputs: one digit a symbol; the word answered from state 1.
  run = runCli({"word", model, "12345678"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out.count(' '), 8) << run.out.toStdString();
}

TEST(CliRender, AnUnknownExtensionIsAUsageErrorThatTouchesNothing) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const char* name : {"graph.gif", "graph", "graph.svgz", "graph.jpg.txt"}) {
    const QString picture = folder.filePath(name);
    writeFile(picture, "kept");
    const CliRun run = runCli({"render", Data + "/files/mealy_example.mla", picture});
    EXPECT_EQ(run.exitCode, 1) << name;
    EXPECT_TRUE(QString::fromUtf8(run.err).contains("формат рисунка")) << run.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.err).contains("Использование:"));
    EXPECT_EQ(readFile(picture), "kept");
    QFile::remove(picture);
  }
  EXPECT_EQ(entries(folder.path()), QStringList());
}

// The name reaches the file system as the very bytes given.
TEST(CliRender, WritesAPictureNameThatIsNotUtf8) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string picture = QFile::encodeName(folder.path()).toStdString() + "/pic\xff.svg";
  const std::string cli = KVIRAL_CLI;
  const std::string file = (Data + "/files/mealy_example.mla").toStdString();
  std::vector<char*> argv = {const_cast<char*>(cli.c_str()), const_cast<char*>("render"),
                             const_cast<char*>(file.c_str()), const_cast<char*>(picture.c_str()),
                             nullptr};
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, cli.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(QFile::encodeName(folder.path()).toStdString()))
    names.push_back(entry.path().filename().native());
  EXPECT_EQ(names, std::vector<std::string>{"pic\xff.svg"});
  // QTemporaryDir cannot name it to remove it.
  std::filesystem::remove(picture);
}

// Merged labels as the window draws them, and the resolution of raster
// pictures, with the real dot.
TEST(CliRender, MergedLabelsAndResolution) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = Data + "/files/mealy_graph.mla";
  const QString merged = folder.filePath("merged.svg");
  CliRun run = runCli({"render", file, merged, "--labels", "merged"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // (a1, z1) -> a2/w1 is a centre label of its own; by default it is two.
  EXPECT_TRUE(readFile(merged).contains(">z1/w1</text>"));
  const QString ends = folder.filePath("ends.svg");
  run = runCli({"render", file, "--labels", "ends", ends});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_FALSE(readFile(ends).contains("z1/w1"));
  EXPECT_TRUE(readFile(ends).contains(">w1</text>"));

  int widths[2] = {0, 0};
  for (const int dpi : {48, 192}) {
    const QString picture = folder.filePath(QStringLiteral("graph%1.png").arg(dpi));
    run = runCli({"render", file, picture, "--dpi", QString::number(dpi)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    widths[dpi == 192] = QImage(picture).width();
  }
  ASSERT_GT(widths[0], 10);
  EXPECT_NEAR(double(widths[1]) / widths[0], 4.0, 0.2) << widths[0] << " " << widths[1];
}

TEST(CliRender, BadLabelsOrResolutionAreUsageErrors) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = Data + "/files/mealy_graph.mla";
  const QString picture = folder.filePath("graph.png");
  for (const auto& [options, message] : std::vector<std::pair<QStringList, QString>>{
           {{"--labels"}, "после --labels нужно merged или ends"},
           {{"--labels", "both"}, "неизвестный вид подписей «both»"},
           {{"--dpi"}, "после --dpi нужно число от 1 до 2400"},
           {{"--dpi", "0"}, "неверное разрешение «0»"},
           {{"--dpi", "2401"}, "неверное разрешение «2401»"},
           {{"--dpi", "-5"}, "неверное разрешение «-5»"},
           {{"--dpi", "96dpi"}, "неверное разрешение «96dpi»"},
           {{"--dpi", "100", "mealy", "extra"}, "нужны ФАЙЛ, РИСУНОК"}}) {
    const CliRun run = runCli(QStringList{"render", file, picture} + options);
    const QString err = QString::fromUtf8(run.err);
    EXPECT_EQ(run.exitCode, 1) << options.join(' ').toStdString();
    EXPECT_TRUE(err.contains("render: " + message)) << err.toStdString();
    EXPECT_TRUE(err.contains("Использование:"));
  }
  EXPECT_EQ(entries(folder.path()), QStringList());
}

// Fake renderers on the search path: kviral-cli's own folder has none.
class CliRenderFake : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_fakes.isValid());
    ASSERT_TRUE(m_folder.isValid());
  }
  void fakeRenderer(const QByteArray& body) {
    const QString path = m_fakes.filePath("dot");
    writeFile(path, "#!/bin/sh\nPATH=/usr/bin:/bin\nfor a; do last=$a; done\n" + body + "\n");
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }
  CliRun render(const QString& file, const QString& picture, const QStringList& options = {}) {
    return runCli(QStringList{"render", file, picture} + options, m_fakes.path());
  }
  QTemporaryDir m_fakes;
  QTemporaryDir m_folder;
};

TEST_F(CliRenderFake, AFailingRendererLeavesTheOldPictureAndExits2) {
  const QString picture = m_folder.filePath("graph.png");
  for (const QByteArray& script :
       {QByteArray("echo 'Error: broken' >&2; exit 1"),
        QByteArray(R"(printf '\211PNG\r\n\032\n' > "$last")"), QByteArray("exit 0")}) {
    fakeRenderer(script);
    writeFile(picture, "an older picture");
    const CliRun run = render(Data + "/files/mealy_example.mla", picture);
    EXPECT_EQ(run.exitCode, 2) << script.toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.err).contains("Программа построения графов"))
        << run.err.toStdString();
    EXPECT_EQ(readFile(picture), "an older picture") << script.toStdString();
    EXPECT_EQ(entries(m_folder.path()), QStringList{"graph.png"});
  }
}

TEST_F(CliRenderFake, APictureItCannotPutInPlaceIsAnError) {
  fakeRenderer("cp '" + QFile::encodeName(Data) + "/graphs/pictures/mealy_graph.svg' \"$last\"");
  const QString picture = m_folder.filePath("missing/graph.svg");
  const CliRun run = render(Data + "/files/mealy_example.mla", picture);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(QString::fromUtf8(run.err).contains("Не удалось сохранить файл"))
      << run.err.toStdString();
  EXPECT_FALSE(QFile::exists(m_folder.filePath("missing")));
}

// The same layout choice as the window: none for a small graph, dot's
// limits for a full table.
TEST_F(CliRenderFake, PassesTheLayoutOptionsOfTheGraphsSize) {
  fakeRenderer(R"(printf '%s\n' "$@" > ")" + QFile::encodeName(m_fakes.path()) +
               "/arguments\"; cp '" + QFile::encodeName(Data) +
               "/graphs/pictures/mealy_graph.svg' \"$last\"");
  const QString picture = m_folder.filePath("graph.svg");
  CliRun run = render(Data + "/files/mealy_example.mla", picture);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(readFile(m_fakes.filePath("arguments")), "-Tsvg\ngraph.dot\n-o\npicture.svg\n");

  // A full 33 x 33 table, and one of 255 states on two inputs.
  using namespace kviral;
  for (const auto& [states, inputs, options] :
       {std::tuple{33, 33, "-Gnslimit=1\n-Gnslimit1=1\n-Gmclimit=0.1\n-Gsplines=line\n"},
        std::tuple{MaxTableSize, 2, "-Ksfdp\n-Goverlap=prism\n-Gsplines=line\n"}}) {
    test::MealyRows rows(states, std::vector<MealyCell>(inputs));
    for (int s = 0; s < states; ++s)
      for (int i = 0; i < inputs; ++i)
        rows[s][i] = {Number((s * 7 + i) % states + 1), Number(i % 4 + 1)};
    const QString full = m_folder.filePath("full.mla");
    writeFile(full, QByteArray::fromStdString(fileText(test::makeMealy(4, rows))));
    run = render(full, picture);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(readFile(m_fakes.filePath("arguments")),
              QByteArray::fromStdString("-Tsvg\n" + std::string(options) +
                                        "graph.dot\n-o\npicture.svg\n"));
  }
}

// The description dot gets for each label style, and the resolution only
// for raster pictures, after the layout options.
TEST_F(CliRenderFake, PassesTheLabelsDescriptionAndTheResolution) {
  const QByteArray fakes = QFile::encodeName(m_fakes.path());
  fakeRenderer(R"(printf '%s\n' "$@" > ")" + fakes + "/arguments\"; cp graph.dot '" + fakes +
               "/description'; cp '" + QFile::encodeName(Data) +
               "/graphs/pictures/mealy_graph.'\"${last##*.}\" \"$last\"");
  using namespace kviral;
  const std::string file = std::string(KVIRAL_TEST_DATA) + "/files/mealy_example.mla";
  Workspace workspace = Workspace::atStart();
  Result<AnyAutomaton> loaded = loadAutomaton(file, workspace);
  ASSERT_TRUE(loaded.ok());
  workspace.enter(std::move(loaded).value());
  const std::string ends = graphText(workspace, AutomatonId::Mealy);
  const std::string merged =
      layoutText(graphModel(workspace, AutomatonId::Mealy, LabelStyle::Merged));
  ASSERT_NE(ends, merged);

  struct Case {
    QStringList options;
    const char* picture;
    std::string description;
    const char* arguments;
  };
  for (const Case& c : {
           Case{{}, "graph.png", ends, "-Tpng\ngraph.dot\n-o\npicture.png\n"},
           Case{{"--labels", "ends"}, "graph.svg", ends, "-Tsvg\ngraph.dot\n-o\npicture.svg\n"},
           Case{{"--labels", "merged"}, "graph.svg", merged, "-Tsvg\ngraph.dot\n-o\npicture.svg\n"},
           Case{{"--dpi", "300", "--labels", "merged"},
                "graph.png",
                merged,
                "-Tpng\n-Gdpi=300\ngraph.dot\n-o\npicture.png\n"},
           Case{
               {"--dpi", "72"}, "graph.jpg", ends, "-Tjpg\n-Gdpi=72\ngraph.dot\n-o\npicture.jpg\n"},
           Case{{"--dpi", "300"}, "graph.pdf", ends, "-Tpdf\ngraph.dot\n-o\npicture.pdf\n"},
       }) {
    const CliRun run =
        render(QString::fromStdString(file), m_folder.filePath(c.picture), c.options);
    ASSERT_EQ(run.exitCode, 0) << c.options.join(' ').toStdString() << run.err.toStdString();
    EXPECT_EQ(readFile(m_fakes.filePath("description")).toStdString(), c.description);
    EXPECT_EQ(readFile(m_fakes.filePath("arguments")), QByteArray(c.arguments))
        << c.options.join(' ').toStdString();
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Test discovery runs without the test's environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
