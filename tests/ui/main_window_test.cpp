// The main window driven as a user drives it: keys and clicks on the real
// widgets, the boxes answered by a fake.
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "fake_user_dialogs.h"
#include "ui/spin_edit.h"
#include "ui/string_grid.h"

using namespace kviral;

namespace {

// The eleven controls that follow the results; the first and the seventh
// are whole menus.
const char* const ResultControls[] = {
    "miSaveAutomatons", "bbSaveAllAutomatons", "bbSaveMealy",     "bbSaveMoore",
    "miOutputWord",     "bbOutputWord",        "miGraphs",        "bbMealyGraph",
    "bbMooreGraph",     "bbMinMealyGraph",     "bbMinMooreGraph",
};

QString CellText(TNumber Number) {
  return Number == 0 ? "-" : QString::number(Number);
}

QStringList DataRow(const TStringGrid* Grid, int Row) {
  QStringList Texts;
  for (int c = 1; c < Grid->ColCount(); ++c) Texts << Grid->Cell(c, Row);
  return Texts;
}

}  // namespace

class TMainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TFakeUserDialogs> Dialogs;
  std::unique_ptr<TfmStateMachine> Window;

  template <class T>
  T* Find(const char* Name) {
    T* Child = Window->findChild<T*>(QString::fromLatin1(Name));
    if (Child == nullptr) qFatal("no control %s", Name);
    return Child;
  }
  TStringGrid* Grid(const char* Name) { return Find<TStringGrid>(Name); }
  TSpinEdit* Spin(const char* Name) { return Find<TSpinEdit>(Name); }

  // A key as the keyboard delivers it: the press to the focus widget, the
  // release to whatever has the focus after it.
  static void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QTest::keyPress(QApplication::focusWidget(), Key, Modifiers);
    QTest::keyRelease(QApplication::focusWidget(), Key, Modifiers);
  }
  static void Type(const QString& Text) {
    for (const QChar Char : Text) {
      const char Ascii = Char.toLatin1();
      QTest::keyPress(QApplication::focusWidget(), Ascii);
      QTest::keyRelease(QApplication::focusWidget(), Ascii);
    }
  }

  void ClickCell(TStringGrid* Target, int Col, int Row) {
    const QModelIndex Index = Target->model()->index(Row - Target->FixedRows(), Col - 1);
    Target->scrollTo(Index);
    QTest::mouseClick(Target->viewport(), Qt::LeftButton, {}, Target->visualRect(Index).center());
    QCOMPARE(QApplication::focusWidget(), Target);
  }

  // Steps a count with the Up and Down keys, the only way to change it.
  void StepTo(const char* Name, int Value) {
    TSpinEdit* Count = Spin(Name);
    QVERIFY(Count->isEnabled());
    Count->setFocus();
    for (int Guard = 0; Count->value() != Value && Guard < 40; ++Guard)
      Press(Count->value() < Value ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(Count->value(), Value);
  }

  // Types the texts from the first data cell on, each ended by Enter, so they
  // fill the table in the order Enter moves in: column by column.
  void TypeTable(TStringGrid* Target, const QStringList& Texts) {
    ClickCell(Target, 1, Target->FixedRows());
    for (const QString& Text : Texts) {
      Type(Text);
      Press(Qt::Key_Return);
    }
  }

  void TypeMealy(int States, int Inputs, int Outputs, const QStringList& Next,
                 const QStringList& Out) {
    StepTo("seMealyStateCount", States);
    StepTo("seMealyInputCount", Inputs);
    StepTo("seMealyOutCount", Outputs);
    TypeTable(Grid("sgMealyStates"), Next);
    TypeTable(Grid("sgMealyOuts"), Out);
  }

  void ChooseMooreToMealy() {
    QTest::mouseClick(Find<QRadioButton>("rbtMooreToMealy"), Qt::LeftButton);
    QVERIFY(Find<QRadioButton>("rbtMooreToMealy")->isChecked());
  }

  void TypeMoore(int States, int Inputs, int Outputs, const QStringList& Texts) {
    ChooseMooreToMealy();
    StepTo("seMooreStateCount", States);
    StepTo("seMooreInputCount", Inputs);
    StepTo("seMooreOutCount", Outputs);
    TypeTable(Grid("sgMooreStates"), Texts);
  }

  void ProcessWithF5() { QTest::keyClick(Window.get(), Qt::Key_F5); }

  bool ResultCommandsAre(bool Enabled) {
    for (const char* Name : ResultControls) {
      const QObject* Control = Window->findChild<QObject*>(QString::fromLatin1(Name));
      if (Control == nullptr) return false;
      if (const auto* Menu = qobject_cast<const QMenu*>(Control)) {
        if (Menu->menuAction()->isEnabled() != Enabled) return false;
      } else if (const auto* Action = qobject_cast<const QAction*>(Control)) {
        if (Action->isEnabled() != Enabled) return false;
      } else if (qobject_cast<const QWidget*>(Control)->isEnabled() != Enabled) {
        return false;
      }
    }
    return true;
  }

  // Every data cell of the grids shows the automaton.
  void ExpectShows(const TMealyAutomaton& Mealy, const char* States, const char* Outs) {
    const TStringGrid* Next = Grid(States);
    const TStringGrid* Out = Grid(Outs);
    QCOMPARE(Next->ColCount(), Mealy.GetStateCount() + 1);
    QCOMPARE(Next->RowCount(), Mealy.GetInputCount() + 1);
    QCOMPARE(Out->ColCount(), Next->ColCount());
    for (int c = 1; c <= Mealy.GetStateCount(); ++c)
      for (int r = 1; r <= Mealy.GetInputCount(); ++r) {
        QCOMPARE(Next->Cell(c, r), CellText(Mealy.NextState(TNumber(c), TNumber(r))));
        QCOMPARE(Out->Cell(c, r), CellText(Mealy.Output(TNumber(c), TNumber(r))));
      }
  }
  void ExpectShows(const TMooreAutomaton& Moore, const char* Name) {
    const TStringGrid* Target = Grid(Name);
    QCOMPARE(Target->ColCount(), Moore.GetStateCount() + 1);
    QCOMPARE(Target->RowCount(), Moore.GetInputCount() + 2);
    for (int c = 1; c <= Moore.GetStateCount(); ++c) {
      QCOMPARE(Target->Cell(c, 0), CellText(Moore.Output(TNumber(c), 0)));
      QCOMPARE(Target->Cell(c, 1), QString("A%1").arg(c));
      for (int r = 1; r <= Moore.GetInputCount(); ++r)
        QCOMPARE(Target->Cell(c, r + 1), CellText(Moore.NextState(TNumber(c), TNumber(r))));
    }
  }
  void ExpectAllGridsShowWorkspace() {
    const TWorkspace& Work = Window->GetWorkspace();
    ExpectShows(Work.Mealy, "sgMealyStates", "sgMealyOuts");
    ExpectShows(Work.Moore, "sgMooreStates");
    ExpectShows(Work.MinMealy, "sgMinMealyStates", "sgMinMealyOuts");
    ExpectShows(Work.MinMoore, "sgMinMooreStates");
  }

  void ExpectCompletionMessage() {
    QCOMPARE(Dialogs->Messages.size(), 1);
    const TShownMessage& Shown = Dialogs->Messages.first();
    QCOMPARE(Shown.Title, QString("Преобразование..."));
    QCOMPARE(Shown.Text, QString("Преобразование автоматов завершенно. Минимизированные автоматы "
                                 "сформированны."));
    QVERIFY(Shown.Icon == TMessageIcon::Information);
    QVERIFY(Shown.Buttons == TMessageButtons::Ok);
  }

 private slots:
  void init() {
    Dialogs = std::make_unique<TFakeUserDialogs>();
    Window = std::make_unique<TfmStateMachine>(*Dialogs);
    Window->show();
    QVERIFY(QTest::qWaitForWindowActive(Window.get()));
  }
  void cleanup() {
    Window.reset();
    Dialogs.reset();
  }

  // ---- Start ----

  void startState() {
    QVERIFY(Dialogs->Messages.isEmpty());
    QVERIFY(ResultCommandsAre(true));
    QCOMPARE(Window->windowTitle(),
             QString("КВИРАЛ - программа обработки конечных автоматов Мили и Мура"));
    QCOMPARE(Find<QTabWidget>("pcPages")->currentIndex(), 0);
    QVERIFY(Find<QRadioButton>("rbtMealyToMoore")->isChecked());
    for (const char* Name : {"seMealyStateCount", "seMealyInputCount", "seMealyOutCount"})
      QCOMPARE(Spin(Name)->value(), 1);

    QCOMPARE(Grid("sgMealyStates")->Cell(1, 0), QString("A1"));
    QCOMPARE(Grid("sgMealyStates")->Cell(0, 1), QString("Z1"));
    QCOMPARE(DataRow(Grid("sgMealyStates"), 1), QStringList({"-"}));
    QCOMPARE(DataRow(Grid("sgMealyOuts"), 1), QStringList({"-"}));
    // Moore: mark 0 and an undefined transition.
    QCOMPARE(Grid("sgMooreStates")->Cell(0, 0), QString("W"));
    QCOMPARE(DataRow(Grid("sgMooreStates"), 0), QStringList({"-"}));
    QCOMPARE(DataRow(Grid("sgMooreStates"), 1), QStringList({"A1"}));
    QCOMPARE(DataRow(Grid("sgMooreStates"), 2), QStringList({"-"}));
    // Minimised: the undefined cell has become a loop.
    QCOMPARE(DataRow(Grid("sgMinMealyStates"), 1), QStringList({"1"}));
    QCOMPARE(DataRow(Grid("sgMinMealyOuts"), 1), QStringList({"-"}));
    QCOMPARE(DataRow(Grid("sgMinMooreStates"), 0), QStringList({"-"}));
    QCOMPARE(DataRow(Grid("sgMinMooreStates"), 2), QStringList({"1"}));
    ExpectAllGridsShowWorkspace();
  }

  void fixedWindow() {
    QCOMPARE(Window->minimumSize(), Window->maximumSize());
    QCOMPARE(Window->centralWidget()->width(), 600);
    QCOMPARE(Window->centralWidget()->height() + Window->statusBar()->height(), 511);
    QVERIFY(!(Window->windowFlags() & Qt::WindowMaximizeButtonHint));
  }

  void places_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("pnTop") << "pnTop" << QRect(0, 0, 600, 33);
    QTest::newRow("process") << "bbProcessAutomatons" << QRect(4, 4, 165, 25);
    QTest::newRow("output word") << "bbOutputWord" << QRect(168, 4, 129, 25);
    QTest::newRow("load") << "bbLoadAutomaton" << QRect(384, 4, 97, 25);
    QTest::newRow("save all") << "bbSaveAllAutomatons" << QRect(480, 4, 113, 25);
    QTest::newRow("maker") << "lbVelmorHint" << QRect(300, 8, 78, 13);
    QTest::newRow("pages") << "pcPages" << QRect(0, 33, 600, 459);
    QTest::newRow("Mealy group") << "gbxMealyAutomaton" << QRect(8, 0, 577, 201);
    QTest::newRow("Mealy to Moore") << "rbtMealyToMoore" << QRect(88, 208, 185, 17);
    QTest::newRow("Moore to Mealy") << "rbtMooreToMealy" << QRect(328, 208, 185, 17);
    QTest::newRow("Moore group") << "gbxMooreAutomaton" << QRect(8, 224, 577, 205);
    QTest::newRow("Mealy states") << "seMealyStateCount" << QRect(56, 16, 41, 22);
    QTest::newRow("Mealy inputs") << "seMealyInputCount" << QRect(176, 16, 41, 22);
    QTest::newRow("Mealy outputs") << "seMealyOutCount" << QRect(296, 16, 41, 22);
    QTest::newRow("Mealy clear") << "bbClearMealy" << QRect(376, 16, 91, 25);
    QTest::newRow("Mealy save") << "bbSaveMealy" << QRect(472, 16, 97, 25);
    QTest::newRow("Mealy next grid") << "sgMealyStates" << QRect(8, 48, 278, 130);
    QTest::newRow("Mealy output grid") << "sgMealyOuts" << QRect(291, 48, 278, 130);
    QTest::newRow("Mealy state label") << "lbMealyStateCount" << QRect(16, 16, 97, 16);
    QTest::newRow("Moore outputs") << "seMooreOutCount" << QRect(296, 16, 41, 22);
    QTest::newRow("Moore grid") << "sgMooreStates" << QRect(8, 48, 562, 151);
    QTest::newRow("min Mealy group") << "gbxMinMealyAutomaton" << QRect(8, 0, 577, 209);
    QTest::newRow("min Mealy next") << "sgMinMealyStates" << QRect(8, 16, 278, 172);
    QTest::newRow("min Mealy out") << "sgMinMealyOuts" << QRect(291, 16, 278, 172);
    QTest::newRow("min Moore group") << "gbxMinMooreAutomatons" << QRect(8, 214, 577, 215);
    QTest::newRow("min Moore grid") << "sgMinMooreStates" << QRect(8, 16, 561, 193);
    QTest::newRow("Mealy graph") << "bbMealyGraph" << QRect(8, 8, 89, 25);
    QTest::newRow("min Moore graph") << "bbMinMooreGraph" << QRect(384, 8, 201, 25);
  }
  void places() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    const QWidget* Control = Window->findChild<QWidget*>(name);
    QVERIFY(Control != nullptr);
    QCOMPARE(Control->geometry(), place);
  }

  // Hints: a tooltip and the status bar for controls, the status bar only for
  // menu items.
  void hints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    QTest::newRow("load") << "bbLoadAutomaton"
                          << "Загрузить автомат Мили или Мура";
    QTest::newRow("save all") << "bbSaveAllAutomatons"
                              << "Сохранить информацию о всех автоматах";
    QTest::newRow("maker") << "lbVelmorHint"
                           << "Хочешь нас покритиковать - кликни сюда (дважды)";
    QTest::newRow("Mealy states") << "seMealyStateCount"
                                  << "Количество состояний автомата Мили";
    QTest::newRow("Mealy states label") << "lbMealyStateCount"
                                        << "Количество состояний автомата Мили";
    QTest::newRow("Mealy outputs") << "seMealyOutCount"
                                   << "Количество выходных сигналов автомата Мили";
    QTest::newRow("Moore states") << "seMooreStateCount"
                                  << "";
    QTest::newRow("Moore inputs") << "lbMooreInputCount"
                                  << "Количество входных сигналов автомата Мура";
    QTest::newRow("Moore clear") << "bbClearMoore"
                                 << "Очистить автомат Мура";
    QTest::newRow("Moore save") << "bbSaveMoore"
                                << "Сохранить автомат Мура";
    QTest::newRow("process") << "bbProcessAutomatons"
                             << "";
  }
  void hints() {
    QFETCH(QString, name);
    QFETCH(QString, hint);
    const QWidget* Control = Window->findChild<QWidget*>(name);
    QVERIFY(Control != nullptr);
    QCOMPARE(Control->toolTip(), hint);
    QCOMPARE(Control->statusTip(), hint);
  }

  void menu_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("hint");
    QTest::newRow("exit") << "miExit"
                          << "Выход"
                          << ""
                          << "Выход из программы";
    QTest::newRow("load") << "miLoadAutomaton"
                          << "&Загрузить..."
                          << "F3"
                          << "Загрузить автомат Мили или Мура";
    QTest::newRow("save min Moore") << "miSaveMinMoore"
                                    << "мин. Мура"
                                    << ""
                                    << "Сохранить минимизированный автомат Мура";
    QTest::newRow("save all") << "miSaveAllAutomatons"
                              << "Все"
                              << ""
                              << "Сохранить информацию о всех автоматах";
    QTest::newRow("process") << "miProcessAutomatons"
                             << "&Преобразовать"
                             << "F5"
                             << "Преобразовать введенный автомат";
    QTest::newRow("output word") << "miOutputWord"
                                 << "&Выходное слово..."
                                 << ""
                                 << "Задать входное слово и получить выходное";
    QTest::newRow("min Mealy graph") << "miMinMealyGraph"
                                     << "Мин. Мили"
                                     << ""
                                     << "Построить граф для минимизированного автомата Мили";
    QTest::newRow("help") << "miInformation"
                          << "&Справка..."
                          << "F1"
                          << "Информация об использовании прграммы";
    QTest::newRow("about") << "miAbout"
                           << "&О программе..."
                           << ""
                           << "Информация о программе (версия, авторы и т.д. ...)";
  }
  void menu() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(QString, hint);
    const QAction* Item = Window->findChild<QAction*>(name);
    QVERIFY(Item != nullptr);
    QCOMPARE(Item->text(), caption);
    QCOMPARE(Item->shortcut(), QKeySequence(shortcut));
    QCOMPARE(Item->statusTip(), hint);
  }

  void menus() {
    QCOMPARE(Find<QMenu>("miFile")->title(), QString("&Файл"));
    QCOMPARE(Find<QMenu>("miAutomaton")->menuAction()->statusTip(),
             QString("Операции с автоматами"));
    QCOMPARE(Find<QMenu>("miGraphs")->menuAction()->statusTip(), QString("Построение графов"));
    QCOMPARE(Find<QMenu>("miSaveAutomatons")->title(), QString("&Сохранить"));
    QCOMPARE(Find<QMenu>("miHelp")->title(), QString("&Справка"));
    for (const char* Name : {"miSplit1", "miSplit2", "miSplit3"})
      QVERIFY(Find<QAction>(Name)->isSeparator());
  }

  // The hint of the control under the pointer reaches the status bar.
  void hintInStatusBar() {
    QWidget* Load = Find<QPushButton>("bbLoadAutomaton");
    QEnterEvent Enter(QPointF(5, 5), QPointF(5, 5), Load->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(Load, &Enter);
    QCOMPARE(Window->statusBar()->currentMessage(), QString("Загрузить автомат Мили или Мура"));
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(Load, &Leave);
    QCOMPARE(Window->statusBar()->currentMessage(), QString());
    Find<QAction>("miMealyGraph")->showStatusText(Window.get());
    QCOMPARE(Window->statusBar()->currentMessage(), QString("Построить граф для автомата Мили"));
    // The menus' own hints show as the pointer rests on them in the menu bar.
    QMenuBar* Bar = Window->menuBar();
    const QPointF Over = Bar->actionGeometry(Find<QMenu>("miGraphs")->menuAction()).center();
    QMouseEvent Move(QEvent::MouseMove, Over, Bar->mapToGlobal(Over), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Bar, &Move);
    QCOMPARE(Window->statusBar()->currentMessage(), QString("Построение графов"));
  }

  void tabOrder() {
    const QStringList Expected = {"seMealyStateCount", "seMealyInputCount", "seMealyOutCount",
                                  "bbClearMealy",      "bbSaveMealy",       "sgMealyStates",
                                  "sgMealyOuts",       "seMooreStateCount", "seMooreInputCount",
                                  "seMooreOutCount",   "bbClearMoore",      "bbSaveMoore",
                                  "sgMooreStates",     "rbtMealyToMoore",   "rbtMooreToMealy"};
    QStringList Order;
    QWidget* Control = Spin("seMealyStateCount");
    do {
      if (Expected.contains(Control->objectName())) Order << Control->objectName();
      Control = Control->nextInFocusChain();
    } while (Control != Spin("seMealyStateCount"));
    QCOMPARE(Order, Expected);
  }

  // ---- Processing: the worked examples ----

  void mealyToMoore() {
    // 3 states, 2 inputs, 2 outputs; state 3 has no entry under input 1.
    TypeMealy(3, 2, 2, {"2", "3", "2", "1", "0", "1"}, {"1", "2", "2", "1", "0", "1"});
    ProcessWithF5();
    ExpectCompletionMessage();
    QVERIFY(ResultCommandsAre(true));

    const TStringGrid* Moore = Grid("sgMooreStates");
    QCOMPARE(DataRow(Moore, 0), QStringList({"1", "1", "2", "2", "-"}));
    QCOMPARE(DataRow(Moore, 1), QStringList({"A1", "A2", "A3", "A4", "A5"}));
    QCOMPARE(DataRow(Moore, 2), QStringList({"2", "3", "3", "5", "-"}));
    QCOMPARE(DataRow(Moore, 3), QStringList({"4", "1", "1", "1", "1"}));
    // The derived automaton's counts reach its spin edits.
    QCOMPARE(Spin("seMooreStateCount")->value(), 5);
    QCOMPARE(Spin("seMooreInputCount")->value(), 2);
    QCOMPARE(Spin("seMooreOutCount")->value(), 2);
    QCOMPARE(DataRow(Grid("sgMealyStates"), 1), QStringList({"2", "2", "-"}));
    ExpectAllGridsShowWorkspace();
  }

  void mooreToMealy() {
    // The Moore automaton above, typed mark first, then input 1 and 2.
    TypeMoore(5, 2, 2, {"1", "2", "4", "1", "3", "1", "2", "3", "1", "2", "5", "1", "0", "0", "1"});
    QTest::mouseClick(Find<QPushButton>("bbProcessAutomatons"), Qt::LeftButton);
    ExpectCompletionMessage();

    QCOMPARE(DataRow(Grid("sgMealyStates"), 1), QStringList({"2", "3", "3", "5", "-"}));
    QCOMPARE(DataRow(Grid("sgMealyStates"), 2), QStringList({"4", "1", "1", "1", "1"}));
    QCOMPARE(DataRow(Grid("sgMealyOuts"), 1), QStringList({"1", "2", "2", "-", "-"}));
    QCOMPARE(DataRow(Grid("sgMealyOuts"), 2), QStringList({"2", "1", "1", "1", "1"}));
    QCOMPARE(Spin("seMealyStateCount")->value(), 5);
    ExpectAllGridsShowWorkspace();
  }

  void minimiseMealy() {
    TypeMealy(5, 2, 2, {"2", "3", "4", "1", "4", "1", "4", "0", "1", "2"},
              {"1", "1", "2", "1", "2", "1", "1", "2", "1", "2"});
    Find<QAction>("miProcessAutomatons")->trigger();
    ExpectCompletionMessage();

    QCOMPARE(DataRow(Grid("sgMinMealyStates"), 1), QStringList({"2", "3", "3"}));
    QCOMPARE(DataRow(Grid("sgMinMealyStates"), 2), QStringList({"2", "1", "3"}));
    QCOMPARE(DataRow(Grid("sgMinMealyOuts"), 1), QStringList({"1", "2", "1"}));
    QCOMPARE(DataRow(Grid("sgMinMealyOuts"), 2), QStringList({"1", "1", "2"}));
    ExpectAllGridsShowWorkspace();
  }

  void minimiseMoore() {
    TypeMoore(5, 2, 2, {"1", "2", "3", "2", "4", "1", "2", "4", "1", "1", "4", "0", "0", "1", "5"});
    ProcessWithF5();
    ExpectCompletionMessage();

    const TStringGrid* MinMoore = Grid("sgMinMooreStates");
    QCOMPARE(DataRow(MinMoore, 0), QStringList({"1", "1", "2"}));
    QCOMPARE(DataRow(MinMoore, 2), QStringList({"3", "2", "2"}));
    QCOMPARE(DataRow(MinMoore, 3), QStringList({"3", "2", "1"}));
    ExpectAllGridsShowWorkspace();
  }

  // Processing twice gives the same tables; the entered table is only
  // normalised by the first run.
  void processingIsStable() {
    TypeMealy(2, 1, 1, {" 2", "x"}, {"1", "5"});
    ProcessWithF5();
    QCOMPARE(DataRow(Grid("sgMealyStates"), 1), QStringList({"2", "-"}));
    QCOMPARE(DataRow(Grid("sgMealyOuts"), 1), QStringList({"1", "-"}));
    const QStringList MooreMarks = DataRow(Grid("sgMooreStates"), 0);
    ProcessWithF5();
    QCOMPARE(DataRow(Grid("sgMooreStates"), 0), MooreMarks);
    ExpectAllGridsShowWorkspace();
  }

  // A Mealy automaton whose Moore form needs 34 states: every one of its 17
  // states is entered with outputs 1 and 2.
  void overThirtyThreeStates() {
    QStringList Next, Out;
    for (int State = 1; State <= 17; ++State) {
      const QString To = QString::number(State % 17 + 1);
      Next << To << To;
      Out << "1"
          << "2";
    }
    TypeMealy(17, 2, 2, Next, Out);
    QTest::mouseClick(Find<QPushButton>("bbProcessAutomatons"), Qt::LeftButton);

    QCOMPARE(Dialogs->Messages.size(), 1);
    const TShownMessage& Shown = Dialogs->Messages.first();
    QCOMPARE(Shown.Title, QString("Преобразование..."));
    QVERIFY(Shown.Icon == TMessageIcon::Warning);
    QVERIFY(Shown.Buttons == TMessageButtons::Ok);
    QVERIFY2(Shown.Text.startsWith("Не удалось построить автомат Мура:"), qPrintable(Shown.Text));
    QVERIFY(Shown.Text.contains("больше 33 состояний"));

    // The Moore table is empty, the rest as usual.
    const TWorkspace& Work = Window->GetWorkspace();
    QVERIFY(!Work.Moore.IsSized());
    QCOMPARE(Grid("sgMooreStates")->ColCount(), 1);
    QCOMPARE(Grid("sgMooreStates")->Cell(0, 0), QString("W"));
    QCOMPARE(Spin("seMooreStateCount")->value(), 1);
    QCOMPARE(Spin("seMealyStateCount")->value(), 17);
    QCOMPARE(int(Work.MinMealy.GetStateCount()), 1);
    QVERIFY(Work.MinMoore.IsSized());
    ExpectShows(Work.Mealy, "sgMealyStates", "sgMealyOuts");
    ExpectShows(Work.MinMealy, "sgMinMealyStates", "sgMinMealyOuts");
    ExpectShows(Work.MinMoore, "sgMinMooreStates");
    QVERIFY(ResultCommandsAre(true));

    // The empty grid takes keys without moving anywhere.
    Grid("sgMooreStates")->setFocus();
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    QCOMPARE(Grid("sgMooreStates")->ColCount(), 1);
  }

  // ---- Result commands ----

  void resultCommandsFollowEdits() {
    QVERIFY(ResultCommandsAre(true));
    ClickCell(Grid("sgMealyOuts"), 1, 1);
    QVERIFY(ResultCommandsAre(true));  // moving the cursor is no edit
    Type("1");
    QVERIFY(ResultCommandsAre(false));
    // Everything else stays available.
    QVERIFY(Find<QPushButton>("bbProcessAutomatons")->isEnabled());
    QVERIFY(Find<QPushButton>("bbLoadAutomaton")->isEnabled());
    QVERIFY(Find<QAction>("miExit")->isEnabled());
    QVERIFY(Find<QAction>("miAbout")->isEnabled());
    QVERIFY(Find<QRadioButton>("rbtMooreToMealy")->isEnabled());
    // Switching the direction does not bring them back; processing does.
    Press(Qt::Key_Return);
    ChooseMooreToMealy();
    QVERIFY(ResultCommandsAre(false));
    QTest::mouseClick(Find<QRadioButton>("rbtMealyToMoore"), Qt::LeftButton);
    ProcessWithF5();
    QVERIFY(ResultCommandsAre(true));
    QCOMPARE(DataRow(Grid("sgMealyOuts"), 1), QStringList({"1"}));
  }

  void resultCommandsFollowCounts() {
    StepTo("seMealyInputCount", 2);
    QVERIFY(ResultCommandsAre(false));
    ProcessWithF5();
    QVERIFY(ResultCommandsAre(true));
    QTest::mouseClick(Find<QPushButton>("bbClearMealy"), Qt::LeftButton);
    QVERIFY(ResultCommandsAre(false));
  }

  // ---- Cell texts ----

  void cellTexts_data() {
    QTest::addColumn<int>("states");
    QTest::addColumn<int>("outputs");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << 3 << 2 << "sgMealyStates"
                          << "0"
                          << "-";
    QTest::newRow("x") << 3 << 2 << "sgMealyStates"
                       << "x"
                       << "-";
    QTest::newRow("2x") << 3 << 2 << "sgMealyStates"
                        << "2x"
                        << "-";
    QTest::newRow("empty") << 3 << 2 << "sgMealyStates"
                           << ""
                           << "-";
    QTest::newRow("mark") << 3 << 2 << "sgMealyStates"
                          << "-"
                          << "-";
    QTest::newRow("blank then 3") << 3 << 2 << "sgMealyStates"
                                  << " 3"
                                  << "3";
    QTest::newRow("state 4 of 3") << 3 << 2 << "sgMealyStates"
                                  << "4"
                                  << "-";
    QTest::newRow("output 3 of 2") << 3 << 2 << "sgMealyOuts"
                                   << "3"
                                   << "-";
    QTest::newRow("output 2 of 2") << 3 << 2 << "sgMealyOuts"
                                   << "2"
                                   << "2";
    QTest::newRow("negative") << 3 << 2 << "sgMealyStates"
                              << "-2"
                              << "-";
    QTest::newRow("$A") << 12 << 2 << "sgMealyStates"
                        << "$A"
                        << "10";
    QTest::newRow("x0A") << 12 << 2 << "sgMealyStates"
                         << "x0A"
                         << "10";
    QTest::newRow("0XA") << 12 << 2 << "sgMealyStates"
                         << "0XA"
                         << "10";
    QTest::newRow("012") << 12 << 2 << "sgMealyStates"
                         << "012"
                         << "12";
  }
  void cellTexts() {
    QFETCH(int, states);
    QFETCH(int, outputs);
    QFETCH(QString, grid);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    StepTo("seMealyStateCount", states);
    StepTo("seMealyOutCount", outputs);
    TStringGrid* Target = Grid(qPrintable(grid));
    ClickCell(Target, 1, 1);
    if (text.isEmpty()) {
      Press(Qt::Key_F2);
      Press(Qt::Key_Backspace);
    }
    Type(text);
    Press(Qt::Key_Return);
    QCOMPARE(Target->Cell(1, 1), text);  // as typed until processing
    ProcessWithF5();
    QCOMPARE(Target->Cell(1, 1), shown);
  }

  // ---- Keys ----

  void enterOrder() {
    StepTo("seMealyStateCount", 2);
    StepTo("seMealyInputCount", 2);
    TStringGrid* Target = Grid("sgMealyStates");
    ClickCell(Target, 1, 1);
    QList<QPoint> Visited;
    for (int i = 0; i < 5; ++i) {
      Visited << QPoint(Target->Col(), Target->Row());
      Press(Qt::Key_Return);
    }
    QCOMPARE(Visited, QList<QPoint>({{1, 1}, {1, 2}, {2, 1}, {2, 2}, {1, 1}}));
  }

  void mooreRows() {
    ChooseMooreToMealy();
    StepTo("seMooreInputCount", 2);
    TStringGrid* Target = Grid("sgMooreStates");
    ClickCell(Target, 1, 0);
    QList<int> Down;
    for (int i = 0; i < 4; ++i) {
      Down << Target->Row();
      Press(Qt::Key_Down);
    }
    QCOMPARE(Down, QList<int>({0, 2, 3, 0}));
    ClickCell(Target, 1, 3);
    QList<int> Up;
    for (int i = 0; i < 4; ++i) {
      Up << Target->Row();
      Press(Qt::Key_Up);
    }
    QCOMPARE(Up, QList<int>({3, 2, 0, 3}));
    ClickCell(Target, 1, 1);
    Press(Qt::Key_Down);
    QCOMPARE(Target->Row(), 2);
    // Enter skips the names as well.
    ClickCell(Target, 1, 0);
    Press(Qt::Key_Return);
    QCOMPARE(Target->Row(), 2);
  }

  void arrowsWrap_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    const int None = Qt::NoModifier;
    QTest::newRow("Left wraps") << int(Qt::Key_Left) << None << QPoint(1, 2) << QPoint(3, 2);
    QTest::newRow("Right wraps") << int(Qt::Key_Right) << None << QPoint(3, 1) << QPoint(1, 1);
    QTest::newRow("Right inside") << int(Qt::Key_Right) << None << QPoint(1, 1) << QPoint(2, 1);
    QTest::newRow("Up wraps") << int(Qt::Key_Up) << None << QPoint(2, 1) << QPoint(2, 2);
    QTest::newRow("Down wraps") << int(Qt::Key_Down) << None << QPoint(2, 2) << QPoint(2, 1);
    QTest::newRow("Shift Right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << QPoint(3, 1)
                                 << QPoint(3, 1);
    QTest::newRow("Ctrl Left") << int(Qt::Key_Left) << int(Qt::ControlModifier) << QPoint(1, 1)
                               << QPoint(1, 1);
    QTest::newRow("Alt Down") << int(Qt::Key_Down) << int(Qt::AltModifier) << QPoint(2, 2)
                              << QPoint(2, 2);
    QTest::newRow("Shift Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << QPoint(1, 1)
                                 << QPoint(1, 1);
  }
  void arrowsWrap() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    StepTo("seMealyStateCount", 3);
    StepTo("seMealyInputCount", 2);
    TStringGrid* Target = Grid("sgMealyOuts");
    ClickCell(Target, from.x(), from.y());
    Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QPoint(Target->Col(), Target->Row()), to);
  }

  void escPutsBackText() {
    TStringGrid* Target = Grid("sgMealyStates");
    ClickCell(Target, 1, 1);
    Type("1");
    QVERIFY(Target->IsEditorOpen());
    Press(Qt::Key_Escape);
    QVERIFY(!Target->IsEditorOpen());
    QCOMPARE(Target->Cell(1, 1), QString("-"));
    QCOMPARE(Target->Col(), 1);
    QCOMPARE(Target->Row(), 1);
  }

  // Esc puts back only the text of an edit begun where the cursor still is.
  void escAfterMoveDoesNothing() {
    StepTo("seMealyInputCount", 2);
    TStringGrid* Target = Grid("sgMealyStates");
    ClickCell(Target, 1, 1);
    Type("1");
    Press(Qt::Key_Return);
    QCOMPARE(Target->Row(), 2);
    Press(Qt::Key_Escape);
    QCOMPARE(Target->Cell(1, 1), QString("1"));
    QCOMPARE(Target->Cell(1, 2), QString());
    Press(Qt::Key_Up);
    Press(Qt::Key_Escape);
    QCOMPARE(Target->Cell(1, 1), QString("1"));
  }

  void stateNamesCannotBeEdited() {
    ChooseMooreToMealy();
    TStringGrid* Target = Grid("sgMooreStates");
    ClickCell(Target, 1, 1);
    Type("9");
    QVERIFY(!Target->IsEditorOpen());
    QCOMPARE(Target->Cell(1, 1), QString("A1"));
    QVERIFY(ResultCommandsAre(true));
    // The marks above them can.
    ClickCell(Target, 1, 0);
    Type("1");
    Press(Qt::Key_Return);
    QCOMPARE(Target->Cell(1, 0), QString("1"));
    QVERIFY(ResultCommandsAre(false));
  }

  void minimisedGridsAreReadOnly() {
    for (const char* Name : {"sgMinMealyStates", "sgMinMealyOuts", "sgMinMooreStates"}) {
      Find<QTabWidget>("pcPages")->setCurrentIndex(1);
      TStringGrid* Target = Grid(Name);
      ClickCell(Target, 1, Target->FixedRows());
      const QString Before = Target->Cell(1, Target->FixedRows());
      Type("7");
      QVERIFY(!Target->IsEditorOpen());
      QCOMPARE(Target->Cell(1, Target->FixedRows()), Before);
    }
    QVERIFY(ResultCommandsAre(true));
  }

  // ---- Counts, clearing, direction ----

  void countsResizeGrids() {
    StepTo("seMealyStateCount", 2);
    TypeTable(Grid("sgMealyStates"), {"2", "1"});
    StepTo("seMealyStateCount", 3);
    const TStringGrid* States = Grid("sgMealyStates");
    QCOMPARE(States->ColCount(), 4);
    QCOMPARE(States->Cell(3, 0), QString("A3"));
    QCOMPARE(DataRow(States, 1), QStringList({"2", "1", ""}));
    QCOMPARE(Grid("sgMealyOuts")->ColCount(), 4);
    QCOMPARE(int(Window->GetWorkspace().Mealy.GetStateCount()), 3);
    StepTo("seMealyInputCount", 3);
    QCOMPARE(States->RowCount(), 4);
    QCOMPARE(States->Cell(0, 3), QString("Z3"));
    StepTo("seMealyStateCount", 1);
    QCOMPARE(States->ColCount(), 2);
    QCOMPARE(DataRow(States, 1), QStringList({"2"}));
  }

  // The counts go from 1 to 33 and cannot be typed.
  void countLimits() {
    TSpinEdit* States = Spin("seMealyStateCount");
    States->setFocus();
    Type("2");  // "12" or "21" would both be counts
    QCOMPARE(States->value(), 1);
    Press(Qt::Key_Down);
    QCOMPARE(States->value(), 1);
    for (int i = 0; i < 40; ++i) Press(Qt::Key_Up);
    QCOMPARE(States->value(), 33);
    QCOMPARE(Grid("sgMealyStates")->ColCount(), 34);
    QCOMPARE(Grid("sgMealyStates")->Cell(33, 0), QString("A33"));
    QCOMPARE(int(Window->GetWorkspace().Mealy.GetStateCount()), 33);
  }

  void clearKeepsCounts() {
    TypeMealy(2, 2, 2, {"2", "1", "1", "2"}, {"1", "2", "2", "1"});
    ProcessWithF5();
    QTest::mouseClick(Find<QPushButton>("bbClearMealy"), Qt::LeftButton);
    for (const char* Name : {"sgMealyStates", "sgMealyOuts"}) {
      QCOMPARE(DataRow(Grid(Name), 1), QStringList({"-", "-"}));
      QCOMPARE(DataRow(Grid(Name), 2), QStringList({"-", "-"}));
    }
    QCOMPARE(Spin("seMealyStateCount")->value(), 2);
    QCOMPARE(Spin("seMealyInputCount")->value(), 2);
    QCOMPARE(Spin("seMealyOutCount")->value(), 2);
    QVERIFY(ResultCommandsAre(false));
  }

  void clearMoore() {
    TypeMoore(2, 1, 2, {"1", "2", "2", "1"});
    QTest::mouseClick(Find<QPushButton>("bbClearMoore"), Qt::LeftButton);
    QCOMPARE(DataRow(Grid("sgMooreStates"), 0), QStringList({"-", "-"}));
    QCOMPARE(DataRow(Grid("sgMooreStates"), 1), QStringList({"A1", "A2"}));
    QCOMPARE(DataRow(Grid("sgMooreStates"), 2), QStringList({"-", "-"}));
    QCOMPARE(Spin("seMooreStateCount")->value(), 2);
  }

  void directionSwitch() {
    const char* const MealySide[] = {"lbMealyStateCount", "seMealyStateCount", "lbMealyInputCount",
                                     "seMealyInputCount", "lbMealyOutCount",   "seMealyOutCount",
                                     "bbClearMealy"};
    const char* const MooreSide[] = {"lbMooreStateCount", "seMooreStateCount", "lbMooreInputCount",
                                     "seMooreInputCount", "lbMooreOutCount",   "seMooreOutCount",
                                     "bbClearMoore"};
    const auto ExpectSides = [&](bool FromMealy) {
      for (const char* Name : MealySide) QCOMPARE(Find<QWidget>(Name)->isEnabled(), FromMealy);
      for (const char* Name : MooreSide) QCOMPARE(Find<QWidget>(Name)->isEnabled(), !FromMealy);
      QCOMPARE(Grid("sgMealyStates")->Editing(), FromMealy);
      QCOMPARE(Grid("sgMealyOuts")->Editing(), FromMealy);
      QCOMPARE(Grid("sgMooreStates")->Editing(), !FromMealy);
      // The group save buttons follow the results only.
      QVERIFY(Find<QPushButton>("bbSaveMealy")->isEnabled());
      QVERIFY(Find<QPushButton>("bbSaveMoore")->isEnabled());
    };
    ExpectSides(true);
    ChooseMooreToMealy();
    ExpectSides(false);
    QVERIFY(ResultCommandsAre(true));
    // The Mealy grids take no typing now.
    TStringGrid* Mealy = Grid("sgMealyStates");
    ClickCell(Mealy, 1, 1);
    Type("1");
    QVERIFY(!Mealy->IsEditorOpen());
    QCOMPARE(Mealy->Cell(1, 1), QString("-"));
    // Clicking the checked button again changes nothing.
    QTest::mouseClick(Find<QRadioButton>("rbtMooreToMealy"), Qt::LeftButton);
    ExpectSides(false);
    QTest::mouseClick(Find<QRadioButton>("rbtMealyToMoore"), Qt::LeftButton);
    ExpectSides(true);
    QVERIFY(Dialogs->Messages.isEmpty());
  }

  // ---- Closing ----

  void closeAnsweredNo() {
    TypeMealy(2, 1, 1, {"2", "1"}, {"1", "1"});
    ProcessWithF5();
    Dialogs->Messages.clear();
    Dialogs->YesNoAnswer = TMessageAnswer::No;
    QVERIFY(!Window->close());
    QVERIFY(Window->isVisible());
    QCOMPARE(Dialogs->Messages.size(), 1);
    const TShownMessage& Shown = Dialogs->Messages.first();
    QCOMPARE(Shown.Title, QString("Завершение работы..."));
    QCOMPARE(Shown.Text, QString("Вы действительно хотите завершить работу?"));
    QVERIFY(Shown.Icon == TMessageIcon::Question);
    QVERIFY(Shown.Buttons == TMessageButtons::YesNo);
    QCOMPARE(int(Window->GetWorkspace().Mealy.GetStateCount()), 2);
    QCOMPARE(DataRow(Grid("sgMealyStates"), 1), QStringList({"2", "1"}));
    QVERIFY(ResultCommandsAre(true));
  }

  void closeAnsweredYes() {
    Dialogs->YesNoAnswer = TMessageAnswer::Yes;
    Find<QAction>("miExit")->trigger();
    QCOMPARE(Dialogs->Messages.size(), 1);
    QVERIFY(!Window->isVisible());
    const TWorkspace& Work = Window->GetWorkspace();
    for (const TAutomaton* Automaton :
         {static_cast<const TAutomaton*>(&Work.Mealy), static_cast<const TAutomaton*>(&Work.Moore),
          static_cast<const TAutomaton*>(&Work.MinMealy),
          static_cast<const TAutomaton*>(&Work.MinMoore)}) {
      QVERIFY(!Automaton->IsSized());
      QCOMPARE(int(Automaton->GetStateCount()), 0);
    }
  }

  // The file dialogs start in the program's folder with the automaton filters.
  void fileDialogSettings() {
    const QString Folder = QCoreApplication::applicationDirPath() + "/";
    QCOMPARE(Window->GetProgramDir(), Folder);
    QCOMPARE(Window->GetTempName(), QString("temp"));
    QCOMPARE(Window->LoadDialog().Title, QString("Загрузить автомат..."));
    QCOMPARE(Window->SaveDialog().Title, QString("Сохранить автомат..."));
    QCOMPARE(Window->LoadDialog().Directory, Folder);
    QCOMPARE(Window->SaveDialog().Directory, Folder);
    QCOMPARE(Window->LoadDialog().Filters.size(), 4);
    QCOMPARE(Window->LoadDialog().Filters.first(), QString("Мили или Мура (*.mla *.mra)"));
  }
};

QTEST_MAIN(TMainWindowTest)
#include "main_window_test.moc"
