// The four graph commands with the real renderer (Graphviz dot): the tab
// switch, the description, the placeholder and then the picture, the
// full-screen view, and the failures that end in the error box.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "graphs/dot_writer.h"
#include "graphs/renderer.h"
#include "tests/ui/override_cursors.h"
#include "ui/dialogs/graph_display.h"
#include "window_rig.h"

using namespace kviral;

Q_DECLARE_METATYPE(kviral::TAutomatonId)

namespace {

// dot may take a while on a loaded machine.
constexpr int RenderTimeout = 60000;

// Fails every request at once with one text; counts the requests.
class TFailingRenderer final : public IGraphRenderer {
 public:
  explicit TFailingRenderer(QString Error) : Error(std::move(Error)) {}
  void Render(const QString&, const QString&, TRenderDone Done) override {
    ++Requests;
    Done(Error);
  }
  QString Error;
  int Requests = 0;
};

// Holds every request until the test answers it.
class THoldingRenderer final : public IGraphRenderer {
 public:
  void Render(const QString&, const QString&, TRenderDone Done) override {
    Pending.push_back(std::move(Done));
  }
  std::vector<TRenderDone> Pending;
};

QString ReadAll(const QString& Path) {
  QFile File(Path);
  if (!File.open(QIODevice::ReadOnly)) return QStringLiteral("<unreadable>");
  return QString::fromLatin1(File.readAll());
}

bool SameImage(const QImage& Left, const QImage& Right) {
  return !Left.isNull() &&
         Left.convertToFormat(QImage::Format_RGB32) == Right.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TWindowGraphsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TWindowRig> Rig;
  QImage Placeholder;

  QLabel* View() { return Rig->OnGraphsTab<QLabel>("imgGraph"); }
  QImage Shown() { return View()->pixmap().toImage(); }
  int Page() { return Rig->Find<QTabWidget>("pcPages")->currentIndex(); }

  void ExpectErrorBox(const QString& Text) {
    QCOMPARE(Rig->Dialogs.Messages.size(), 1);
    const TShownMessage& Box = Rig->Dialogs.Messages.first();
    QCOMPARE(Box.Title, QString("КВИРАЛ"));
    QCOMPARE(Box.Text, Text);
    QVERIFY(Box.Icon == TMessageIcon::Error);
    QVERIFY(Box.Buttons == TMessageButtons::Ok);
  }

  // Runs a graph command and waits until its request has ended.
  bool RunGraph(const char* Command) {
    QSignalSpy Finished(&Rig->Window->GetGraphDisplay(), &TGraphDisplay::GraphFinished);
    Rig->Trigger(Command);
    // A renderer may answer before the command returns.
    if (Finished.isEmpty() && !Finished.wait(RenderTimeout)) return false;
    return Finished.first().first().toBool();
  }

 private slots:
  void initTestCase() {
    QVERIFY2(!FindRenderer(QString()).isEmpty(), "Graphviz dot is needed on the search path");
    QVERIFY(Placeholder.load(QCoreApplication::applicationDirPath() + "/NoGraph.jpg"));
  }
  void init() {
    Rig = std::make_unique<TWindowRig>();
    Rig->Enter(SampleMealy());
  }
  void cleanup() {
    Rig.reset();
    QCOMPARE(test::OverrideCursorDepth(), 0);
  }

  void graphCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("fromPage");
    QTest::addColumn<TAutomatonId>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("Mealy button") << "bbMealyGraph" << 2 << TAutomatonId::Mealy << "Автомат Мили";
    QTest::newRow("Mealy item") << "miMealyGraph" << 0 << TAutomatonId::Mealy << "Автомат Мили";
    QTest::newRow("Moore button") << "bbMooreGraph" << 2 << TAutomatonId::Moore << "Автомат Мура";
    QTest::newRow("Moore item") << "miMooreGraph" << 1 << TAutomatonId::Moore << "Автомат Мура";
    QTest::newRow("min Mealy button")
        << "bbMinMealyGraph" << 2 << TAutomatonId::MinMealy << "Минимизированный автомат Мили";
    QTest::newRow("min Mealy item")
        << "miMinMealyGraph" << 0 << TAutomatonId::MinMealy << "Минимизированный автомат Мили";
    QTest::newRow("min Moore button")
        << "bbMinMooreGraph" << 2 << TAutomatonId::MinMoore << "Минимизированный автомат Мура";
    QTest::newRow("min Moore item")
        << "miMinMooreGraph" << 1 << TAutomatonId::MinMoore << "Минимизированный автомат Мура";
  }
  void graphCommand() {
    QFETCH(QString, command);
    QFETCH(int, fromPage);
    QFETCH(TAutomatonId, id);
    QFETCH(QString, name);
    Rig->Find<QTabWidget>("pcPages")->setCurrentIndex(fromPage);
    QVERIFY(View()->pixmap().isNull());  // nothing before the first graph
    QSignalSpy Finished(&Rig->Window->GetGraphDisplay(), &TGraphDisplay::GraphFinished);
    Rig->Trigger(qPrintable(command));

    // At once: the tab, the name, the description, the placeholder, the
    // wait cursor; the window goes on.
    QCOMPARE(Page(), 2);
    QCOMPARE(Rig->Window->GetGraphName(), name);
    QCOMPARE(ReadAll(Rig->PathIn("temp.dot")),
             QString::fromStdString(GraphText(Rig->Window->GetWorkspace(), id)));
    QVERIFY(SameImage(Shown(), Placeholder));
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    QTRY_COMPARE_WITH_TIMEOUT(Finished.size(), 1, RenderTimeout);
    QCOMPARE(Finished.first().first().toBool(), true);
    const QImage Rendered(Rig->PathIn("temp.jpg"));
    QVERIFY(!Rendered.isNull());
    QVERIFY(SameImage(Shown(), Rendered));
    QVERIFY(!SameImage(Shown(), Placeholder));
    // At its own size, 4 pixels in from the corner of the scroll box.
    QCOMPARE(View()->contentsRect().topLeft(), QPoint(4, 4));
    QCOMPARE(View()->size(), Rendered.size() + QSize(4, 4));
    QCOMPARE(View()->pos(), QPoint(0, 0));
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(Rig->Dialogs.Messages.isEmpty());
  }

  // Two commands in a row: the newer one's graph is the one shown, and the
  // older one never reaches the view.
  void newerCommandWins() {
    QSignalSpy Finished(&Rig->Window->GetGraphDisplay(), &TGraphDisplay::GraphFinished);
    Rig->Trigger("miMealyGraph");
    Rig->Trigger("miMinMooreGraph");
    QTRY_COMPARE_WITH_TIMEOUT(Finished.size(), 1, RenderTimeout);
    QCOMPARE(Finished.first().first().toBool(), true);
    QCOMPARE(Rig->Window->GetGraphName(), QString("Минимизированный автомат Мура"));
    QCOMPARE(
        ReadAll(Rig->PathIn("temp.dot")),
        QString::fromStdString(GraphText(Rig->Window->GetWorkspace(), TAutomatonId::MinMoore)));
    QVERIFY(SameImage(Shown(), QImage(Rig->PathIn("temp.jpg"))));
    QCoreApplication::processEvents();
    QCOMPARE(Finished.size(), 1);
  }

  // The full-screen caption before any graph has two blanks; after one it
  // names the graph, and the window shows what the main view shows. A click
  // closes it.
  void fullScreen() {
    Rig->Find<QTabWidget>("pcPages")->setCurrentIndex(2);
    QCOMPARE(View()->toolTip(), QString("Кликните, чтобы просмотреть в полном экране"));
    QCOMPARE(View()->cursor().shape(), Qt::PointingHandCursor);
    const auto Open = [this](QString& Caption, QImage& Picture, bool& Maximised,
                             bool& ClosedByClick) {
      OnNextModal([&](QWidget& Modal) {
        Caption = Modal.windowTitle();
        Maximised = Modal.windowState().testFlag(Qt::WindowMaximized);
        const auto* Full = qobject_cast<TfmFullScreenGraph*>(&Modal);
        if (Full != nullptr) Picture = Full->Picture().toImage();
        QWidget* Free = Modal.findChild<QScrollArea*>("scrbxImage")->viewport();
        QTest::mouseClick(Free, Qt::LeftButton, {}, QPoint(Free->width() - 2, Free->height() - 2));
        ClosedByClick = !Modal.isVisible();
      });
      QTest::mouseClick(View(), Qt::LeftButton, {}, View()->rect().center());
    };

    QString Caption;
    QImage Picture;
    bool Maximised = false;
    bool ClosedByClick = false;
    Open(Caption, Picture, Maximised, ClosedByClick);
    QCOMPARE(Caption, QString("Граф -  (полный экран)"));
    QVERIFY(Picture.isNull());
    QVERIFY(Maximised);
    QVERIFY(ClosedByClick);

    QVERIFY(RunGraph("bbMinMooreGraph"));
    Open(Caption, Picture, Maximised, ClosedByClick);
    QCOMPARE(Caption, QString("Граф - Минимизированный автомат Мура (полный экран)"));
    QVERIFY(SameImage(Picture, Shown()));
    QVERIFY(ClosedByClick);
    QVERIFY(!Rig->FullScreen->isVisible());
  }

  // Without dot anywhere, the error box carries the renderer's text and the
  // placeholder stays in view, never the graph shown before.
  void rendererMissing() {
    QVERIFY(RunGraph("bbMealyGraph"));
    QVERIFY(!SameImage(Shown(), Placeholder));

    const QByteArray Path = qgetenv("PATH");
    const auto RestorePath = qScopeGuard([Path] { qputenv("PATH", Path); });
    QTemporaryDir Empty;
    QVERIFY(Empty.isValid());
    qputenv("PATH", QFile::encodeName(Empty.path()));
    // What the renderer itself says without dot.
    TDotRenderer Alone(Empty.path());
    const QString Expected = Alone.RenderAndWait(Rig->PathIn("temp.dot"), Empty.path() + "/x.jpg");
    QVERIFY(!Expected.isEmpty());

    QVERIFY(!RunGraph("bbMooreGraph"));
    ExpectErrorBox(Expected + ".");
    QVERIFY(SameImage(Shown(), Placeholder));
    QCOMPARE(Rig->Window->GetGraphName(), QString("Автомат Мура"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  // Any renderer failure: its own text in the error box, a full stop added
  // only where the text has none.
  void rendererFails_data() {
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no full stop") << "Сбой построения"
                                  << "Сбой построения.";
    QTest::newRow("full stop") << "Сбой построения."
                               << "Сбой построения.";
  }
  void rendererFails() {
    QFETCH(QString, error);
    QFETCH(QString, shown);
    TFailingRenderer Failing(error);
    Rig = std::make_unique<TWindowRig>(&Failing);
    Rig->Enter(SampleMealy());
    QVERIFY(!RunGraph("miMinMealyGraph"));
    QCOMPARE(Failing.Requests, 1);
    ExpectErrorBox(shown);
    QVERIFY(SameImage(Shown(), Placeholder));
    Rig.reset();
  }

  // The description cannot be written: the error box, and the renderer is
  // not started; the tab and the name have changed, the view has not.
  void descriptionUnwritable() {
    TFailingRenderer Failing("never");
    Rig = std::make_unique<TWindowRig>(&Failing);
    QVERIFY(QDir().mkdir(Rig->PathIn("temp.dot")));
    TWorkspace Work = TWorkspace::AtStart();
    const auto Expected = WriteGraph(Work, TAutomatonId::Moore,
                                     QFile::encodeName(Rig->PathIn("temp.dot")).toStdString());
    QVERIFY(Expected.has_value());

    Rig->Trigger("miMooreGraph");
    ExpectErrorBox(QString::fromLocal8Bit(Expected->Message.c_str()) + ".");
    QCOMPARE(Failing.Requests, 0);
    QCOMPARE(Page(), 2);
    QCOMPARE(Rig->Window->GetGraphName(), QString("Автомат Мура"));
    QVERIFY(View()->pixmap().isNull());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    Rig.reset();
  }

  // An automaton the last run could not build (its Moore form needs 34
  // states) is neither drawn nor saved: a warning says why, and no dialog,
  // file or renderer is involved.
  void automatonNotBuilt() {
    TFailingRenderer Failing("never");
    Rig = std::make_unique<TWindowRig>(&Failing);
    QList<TMealyCellValue> Cells;
    for (int State = 1; State <= 17; ++State) {
      Cells.push_back({State, 1, State % 17 + 1, 1});
      Cells.push_back({State, 2, State % 17 + 1, 2});
    }
    TMealyAutomaton Mealy = MakeMealy(17, 2, 2, {});
    for (const TMealyCellValue& C : Cells)
      QCOMPARE(
          Mealy.SetCell(TNumber(C.State), TNumber(C.Input), TNumber(C.Next), TNumber(C.Output)), 0);
    Rig->Enter(Mealy);
    QCOMPARE(Rig->Dialogs.Messages.size(), 1);  // processing said so already
    Rig->Dialogs.Messages.clear();
    QVERIFY(!Rig->Window->GetWorkspace().Moore.IsSized());
    QVERIFY(Rig->Window->GetWorkspace().MinMoore.IsSized());
    const QString Warning =
        "Автомат Мура не построен: для него нужно больше 33 состояний. Сохранять и рисовать "
        "нечего.";

    Rig->Trigger("miMooreGraph");
    QCOMPARE(Page(), 2);
    QCOMPARE(Failing.Requests, 0);
    QVERIFY(View()->pixmap().isNull());
    QVERIFY(!QFile::exists(Rig->PathIn("temp.dot")));

    Rig->Trigger("bbSaveMoore");
    QCOMPARE(Rig->Dialogs.SaveRequests.size(), 0);
    QCOMPARE(Rig->Dialogs.Messages.size(), 2);
    for (const TShownMessage& Box : Rig->Dialogs.Messages) {
      QCOMPARE(Box.Title, QString("КВИРАЛ"));
      QCOMPARE(Box.Text, Warning);
      QVERIFY(Box.Icon == TMessageIcon::Warning);
    }

    // Save all skips it and goes on with the others.
    Rig->Dialogs.Messages.clear();
    Rig->Trigger("bbSaveAllAutomatons");
    QCOMPARE(Rig->Dialogs.SaveRequests.size(), 3);
    QCOMPARE(Rig->Dialogs.Messages.size(), 1);
    Rig.reset();
  }

  // A graph still rendering when the next description cannot be written
  // never reaches the view: it would show under the new graph's name.
  void descriptionUnwritableWhileRendering() {
    THoldingRenderer Holding;
    Rig = std::make_unique<TWindowRig>(&Holding);
    Rig->Enter(SampleMealy());
    Rig->Trigger("miMealyGraph");
    QCOMPARE(Holding.Pending.size(), size_t(1));
    QVERIFY(SameImage(Shown(), Placeholder));

    QVERIFY(QFile::remove(Rig->PathIn("temp.dot")));
    QVERIFY(QDir().mkdir(Rig->PathIn("temp.dot")));
    Rig->Trigger("miMooreGraph");
    QCOMPARE(Rig->Dialogs.Messages.size(), 1);
    QVERIFY(Rig->Dialogs.Messages.first().Icon == TMessageIcon::Error);
    QVERIFY(View()->pixmap().isNull());
    QVERIFY(QApplication::overrideCursor() == nullptr);

    QImage Picture(8, 8, QImage::Format_RGB32);
    Picture.fill(Qt::red);
    QVERIFY(Picture.save(Rig->PathIn("temp.jpg")));
    Holding.Pending.front()(QString());
    QVERIFY(View()->pixmap().isNull());
    QCOMPARE(Rig->Window->GetGraphName(), QString("Автомат Мура"));
    Rig.reset();
  }
};

QTEST_MAIN(TWindowGraphsTest)
#include "window_graphs_test.moc"
