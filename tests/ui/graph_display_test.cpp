// The graphs tab's picture: placeholder first, the rendered graph after, the
// renderer's errors, and a newer request winning over an older one.
#include "ui/dialogs/graph_display.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "graphs/renderer.h"
#include "tests/ui/override_cursors.h"

using namespace kviral;

namespace {

// Remembers every request; the test decides when and how each one ends.
class TFakeRenderer final : public IGraphRenderer {
 public:
  // One call to Render, kept with its callback so a test can finish requests later, out of order,
  // or more than once.
  struct TRequest {
    QString DotFile;
    QString PictureFile;
    TRenderDone Done;
  };

  // Records the request first. If AnswerAtOnce is set, it then calls the callback before Render
  // returns, so the display gets its answer while still inside its own call to Render.
  void Render(const QString& DotFile, const QString& PictureFile, TRenderDone Done) override {
    Requests.append({DotFile, PictureFile, std::move(Done)});
    if (AnswerAtOnce) Requests.last().Done(*AnswerAtOnce);
  }

  // Unset means requests wait for the test to finish them. An empty string reports success, and
  // any other text is passed on as the renderer's error.
  std::optional<QString> AnswerAtOnce;
  // Every request in arrival order. Index 0 is the first ShowGraph of a test, since init replaces
  // the renderer.
  QList<TRequest> Requests;
};

// Returns false if the image cannot be saved, so callers wrap it in QVERIFY. Each test picks a
// different size so the shown pixmap's size tells which file was loaded.
bool WriteJpeg(const QString& Path, QSize Size, QColor Colour) {
  QImage Image(Size, QImage::Format_RGB32);
  Image.fill(Colour);
  return Image.save(Path, "JPG");
}

}  // namespace

class GraphDisplayTest : public QObject {
  Q_OBJECT

 private:
  // Held by pointer so init can make a fresh directory per test. The old one is deleted with its
  // files when replaced.
  std::unique_ptr<QTemporaryDir> Dir;
  // Ends in a slash; the expected file paths are built by appending names to it.
  QString ProgramDir;
  // Loaded once and compared against the view whenever the placeholder should be showing.
  QImage Placeholder;
  // The label the display draws into. It outlives each display and is cleared in init.
  QLabel View;
  TFakeRenderer Renderer;
  // Every text the display hands to its error callback, in order.
  QStringList Errors;
  // Held by pointer so cleanup and destroyedWhileRendering can destroy the display at a chosen
  // moment.
  std::unique_ptr<TGraphDisplay> Display;

  // Comparisons convert Placeholder to this image's format, because the label's pixmap need not
  // keep the JPEG's pixel format.
  QImage Shown() const { return View.pixmap().toImage(); }

 private slots:
  void initTestCase() {
    // The build places the placeholder beside the program.
    const QString Installed = QCoreApplication::applicationDirPath() + "/NoGraph.jpg";
    QVERIFY2(QFile::exists(Installed), qPrintable(Installed));
    Placeholder.load(Installed);
    QVERIFY(!Placeholder.isNull());
  }

  // The placeholder is copied into the fresh directory because the display looks for it in the
  // directory it is given, not beside the program.
  void init() {
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    ProgramDir = Dir->path() + "/";
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/NoGraph.jpg",
                        ProgramDir + "NoGraph.jpg"));
    // Assigning keeps the same object the display refers to, while dropping earlier requests and
    // any AnswerAtOnce.
    Renderer = TFakeRenderer();
    Errors.clear();
    View.clear();
    // The path is passed without a trailing slash; the files test expects the display to add the
    // separator itself.
    Display = std::make_unique<TGraphDisplay>(View, Dir->path(), QStringLiteral("temp"), Renderer,
                                              [this](const QString& Text) { Errors << Text; });
  }

  // The display is destroyed before counting, so a wait cursor it takes back on destruction is not
  // counted as left over. Leftovers are then restored, so a failing test does not carry its cursor
  // into the next.
  void cleanup() {
    Display.reset();
    const int Left = test::OverrideCursorDepth();
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    QCOMPARE(Left, 0);  // every wait cursor was taken back
  }

  // The help page the F1 command opens lies beside the program, with every
  // picture it shows.
  void helpPageBesideProgram() {
    const QString Html = QCoreApplication::applicationDirPath() + "/help/html/help.html";
    QFile Page(Html);
    QVERIFY2(Page.open(QIODevice::ReadOnly), qPrintable(Html));
    const QString Text = QString::fromUtf8(Page.readAll());
    // The Cyrillic terms below are found only if the page declares the encoding it is read with.
    QVERIFY(Text.contains(QStringLiteral("charset=\"utf-8\"")));
    for (const QString& Term :
         {QStringLiteral("Преобразовать автоматы"), QStringLiteral("Форматный вывод"),
          QStringLiteral("&lt;введите правильное входное слово&gt;")}) {
      QVERIFY2(Text.contains(Term), qPrintable(Term));
    }
    // Each src is resolved against the page's own directory, so relative picture paths are checked
    // where a browser would look.
    const QRegularExpression Image(QStringLiteral("<img src=\"([^\"]+)\""));
    int Images = 0;
    for (const QRegularExpressionMatch& M : Image.globalMatch(Text)) {
      const QString Picture = QFileInfo(Html).dir().filePath(M.captured(1));
      QVERIFY2(!QImage(Picture).isNull(), qPrintable(Picture));
      ++Images;
    }
    // Fails a page with no pictures at all, which the loop alone would pass.
    QVERIFY(Images > 0);
  }

  void files() {
    QCOMPARE(Display->DotFile(), ProgramDir + "temp.dot");
    QCOMPARE(Display->PictureFile(), ProgramDir + "temp.jpg");
    QCOMPARE(Display->PlaceholderFile(), ProgramDir + "NoGraph.jpg");
  }

  void placeholderFirstThenGraph() {
    // The spy exists before ShowGraph so a signal sent during it would be caught.
    QSignalSpy Finished(Display.get(), &TGraphDisplay::GraphFinished);
    Display->ShowGraph();

    QCOMPARE(Renderer.Requests.size(), 1);
    QCOMPARE(Renderer.Requests[0].DotFile, ProgramDir + "temp.dot");
    QCOMPARE(Renderer.Requests[0].PictureFile, ProgramDir + "temp.jpg");
    // The placeholder is already in view while the renderer has not answered.
    QCOMPARE(Shown(), Placeholder.convertToFormat(Shown().format()));
    QVERIFY(Display->IsRendering());
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QVERIFY(Finished.isEmpty());

    // Written before Done, because the display reads the picture file when success is reported.
    QVERIFY(WriteJpeg(ProgramDir + "temp.jpg", {640, 480}, Qt::white));
    Renderer.Requests[0].Done(QString());

    QCOMPARE(View.pixmap().size(), QSize(640, 480));
    QCOMPARE(View.size(), QSize(640, 480));  // natural size
    QVERIFY(!Display->IsRendering());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(Finished.size(), 1);
    QCOMPARE(Finished[0][0].toBool(), true);
    QVERIFY(Errors.isEmpty());
  }

  void rendererErrorKeepsPlaceholder() {
    // An earlier graph is in view and its picture file is still there.
    QVERIFY(WriteJpeg(ProgramDir + "temp.jpg", {300, 300}, Qt::red));
    Display->ShowGraph();
    Renderer.Requests[0].Done(QString());
    QCOMPARE(View.pixmap().size(), QSize(300, 300));

    // Made after the first graph so only the failing request's signal is counted.
    QSignalSpy Finished(Display.get(), &TGraphDisplay::GraphFinished);
    Display->ShowGraph();
    const QString Error = QStringLiteral("Программа построения графов dot не найдена");
    Renderer.Requests[1].Done(Error);

    QCOMPARE(Errors, QStringList{Error});
    QCOMPARE(Shown(), Placeholder.convertToFormat(Shown().format()));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(Finished.size(), 1);
    QCOMPARE(Finished[0][0].toBool(), false);
  }

  void unreadablePictureKeepsPlaceholder() {
    // The renderer reports success but the file cannot be decoded. The one error must name the
    // file, and the placeholder stays.
    QFile Broken(ProgramDir + "temp.jpg");
    QVERIFY(Broken.open(QIODevice::WriteOnly));
    Broken.write("not a picture");
    Broken.close();

    Display->ShowGraph();
    Renderer.Requests[0].Done(QString());

    QCOMPARE(Errors.size(), 1);
    QVERIFY2(Errors[0].contains("temp.jpg"), qPrintable(Errors[0]));
    QCOMPARE(Shown(), Placeholder.convertToFormat(Shown().format()));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  void missingPlaceholderShowsNoOldPicture() {
    // A picture already in the label must not survive when the placeholder cannot be loaded.
    View.setPixmap(QPixmap::fromImage(QImage(200, 100, QImage::Format_RGB32)));
    QVERIFY(QFile::remove(ProgramDir + "NoGraph.jpg"));

    Display->ShowGraph();

    QVERIFY(View.pixmap().isNull());
    QCOMPARE(Errors.size(), 1);
    QVERIFY2(Errors[0].contains("NoGraph.jpg"), qPrintable(Errors[0]));
    // Without a placeholder no render is started, so there is nothing to wait for and no wait
    // cursor.
    QVERIFY(Renderer.Requests.isEmpty());
    QVERIFY(!Display->IsRendering());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  void newerRequestWins() {
    QSignalSpy Finished(Display.get(), &TGraphDisplay::GraphFinished);
    Display->ShowGraph();
    Display->ShowGraph();
    QCOMPARE(Renderer.Requests.size(), 2);
    QCOMPARE(test::OverrideCursorDepth(), 1);  // one wait cursor for both

    // Even a renderer that reports the superseded request cannot reach the view.
    QVERIFY(WriteJpeg(ProgramDir + "temp.jpg", {111, 111}, Qt::red));
    // The superseded request is finished twice, once with success and once with an error; neither
    // may change the view, the errors or the signal.
    Renderer.Requests[0].Done(QString());
    Renderer.Requests[0].Done(QStringLiteral("stale error"));
    QCOMPARE(Shown(), Placeholder.convertToFormat(Shown().format()));
    QVERIFY(Display->IsRendering());
    QVERIFY(Errors.isEmpty());
    QVERIFY(Finished.isEmpty());

    QVERIFY(WriteJpeg(ProgramDir + "temp.jpg", {222, 150}, Qt::blue));
    // Only the newest request's answer is shown, and its finish takes back the single wait cursor.
    Renderer.Requests[1].Done(QString());
    QCOMPARE(View.pixmap().size(), QSize(222, 150));
    QCOMPARE(Finished.size(), 1);
    QCOMPARE(test::OverrideCursorDepth(), 0);
  }

  void answerInsideRender_data() {
    QTest::addColumn<QString>("Answer");
    // An empty answer stands for success, as in the fake renderer.
    QTest::newRow("success") << QString();
    QTest::newRow("failure") << QStringLiteral("Не удалось запустить программу");
  }
  void answerInsideRender() {
    QFETCH(QString, Answer);
    QVERIFY(WriteJpeg(ProgramDir + "temp.jpg", {90, 60}, Qt::white));
    // The reply now arrives inside ShowGraph itself. Afterwards there must be no pending render
    // and no cursor left.
    Renderer.AnswerAtOnce = Answer;
    Display->ShowGraph();
    QVERIFY(!Display->IsRendering());
    QCOMPARE(test::OverrideCursorDepth(), 0);
    if (Answer.isEmpty()) {
      QCOMPARE(View.pixmap().size(), QSize(90, 60));
    } else {
      QCOMPARE(Errors, QStringList{Answer});
      QCOMPARE(Shown(), Placeholder.convertToFormat(Shown().format()));
    }
  }

  void destroyedWhileRendering() {
    Display->ShowGraph();
    QCOMPARE(test::OverrideCursorDepth(), 1);
    // Destroying the display mid-render takes back its wait cursor at once.
    Display.reset();
    QCOMPARE(test::OverrideCursorDepth(), 0);
    Renderer.Requests[0].Done(QString());  // must not reach the destroyed display
    QVERIFY(Errors.isEmpty());
  }

  // The real Graphviz renderer, through the same display.
  void realRenderer() {
#ifndef KVIRAL_HAS_DOT_RENDERER
    QSKIP("the renderer library is not built");
#else
    // Checked before any display exists, so a machine without dot skips rather than fails.
    if (FindRenderer(ProgramDir).isEmpty()) QSKIP("Graphviz dot is not installed");
    TDotRenderer Dot(ProgramDir);
    TGraphDisplay Real(View, ProgramDir, QStringLiteral("temp"), Dot,
                       [this](const QString& Text) { Errors << Text; });
    QFile Description(Real.DotFile());
    QVERIFY(Description.open(QIODevice::WriteOnly));
    // Two states with labelled edges, written with CRLF line endings.
    Description.write(
        "digraph g{\r\n  a1 [shape=circle] [color=\"blue\"];\r\n"
        "  a1 -> a2 [headlabel=w1] [taillabel=z1];\r\n  a2 [shape=circle];\r\n"
        "  a2 -> a1  [taillabel=z2];\r\n}\r\n");
    Description.close();

    QSignalSpy Finished(&Real, &TGraphDisplay::GraphFinished);
    Real.ShowGraph();
    QCOMPARE(Shown(), Placeholder.convertToFormat(Shown().format()));  // at once
    QVERIFY(Real.IsRendering());
    // Waits up to 30 seconds for the signal, running the event loop so the renderer's answer can
    // be delivered.
    QVERIFY(Finished.wait(30000));
    QCOMPARE(Finished[0][0].toBool(), true);
    QVERIFY2(Errors.isEmpty(), qPrintable(Errors.join('\n')));
    const QImage OnDisk(Real.PictureFile());
    QVERIFY(!OnDisk.isNull());
    QCOMPARE(View.pixmap().size(), OnDisk.size());
    // A size unlike the placeholder's shows that the rendered graph, not the placeholder, reached
    // the view.
    QVERIFY(OnDisk.size() != Placeholder.size());
    QCOMPARE(test::OverrideCursorDepth(), 0);
#endif
  }

  void realRendererFailures_data() {
    QTest::addColumn<QByteArray>("Description");
    QTest::addColumn<bool>("HidePath");
    QTest::newRow("broken description") << QByteArray("digraph g{ a1 -> ; }") << false;
    // The second row keeps a valid graph but hides dot from PATH, so the failure comes from the
    // missing program.
    QTest::newRow("renderer missing") << QByteArray("digraph g{ a1; }") << true;
  }
  void realRendererFailures() {
#ifndef KVIRAL_HAS_DOT_RENDERER
    QSKIP("the renderer library is not built");
#else
    QFETCH(QByteArray, Description);
    QFETCH(bool, HidePath);
    if (FindRenderer(ProgramDir).isEmpty()) QSKIP("Graphviz dot is not installed");
    const QByteArray Path = qgetenv("PATH");
    // FindRenderer has already found dot above. Only the renderer made below sees a PATH holding
    // just the test directory.
    if (HidePath) qputenv("PATH", ProgramDir.toLocal8Bit());
    // Restores PATH on every way out of the test, including an early return from a failed check.
    auto RestorePath = qScopeGuard([&] { qputenv("PATH", Path); });

    TDotRenderer Dot(ProgramDir);
    TGraphDisplay Real(View, ProgramDir, QStringLiteral("temp"), Dot,
                       [this](const QString& Text) { Errors << Text; });
    QFile File(Real.DotFile());
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.write(Description);
    File.close();
    // An earlier picture must not come back.
    QVERIFY(WriteJpeg(Real.PictureFile(), {123, 45}, Qt::red));

    QSignalSpy Finished(&Real, &TGraphDisplay::GraphFinished);
    Real.ShowGraph();
    QVERIFY(Finished.wait(30000));
    QCOMPARE(Finished[0][0].toBool(), false);
    QCOMPARE(Errors.size(), 1);
    QVERIFY(!Errors[0].isEmpty());
    // The red picture written earlier must not be shown after either failure.
    QCOMPARE(Shown(), Placeholder.convertToFormat(Shown().format()));
    QCOMPARE(test::OverrideCursorDepth(), 0);
#endif
  }
};

// Runs each private slot in order, with initTestCase once and init and cleanup around every test.
QTEST_MAIN(GraphDisplayTest)
#include "graph_display_test.moc"
