// Editing the entered automaton as in a spreadsheet: undo and redo of every
// kind of change, copy and paste, cells marked while typing, typed counts,
// and no work lost without asking; the window standing for its file, with
// recent files and its size kept across runs.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include "files/automaton_file.h"
#include "tests/ui/window_test_base.h"
#include "ui/entry/entry_edits.h"
#include "ui/entry/spin_edit.h"
#include "ui/grid/string_grid.h"

using namespace kviral;
using namespace kviral::test;

Q_DECLARE_METATYPE(kviral::MessageAnswer)

namespace {

QStringList dataRow(const StringGrid* grid, int row) {
  QStringList texts;
  for (int c = 1; c < grid->gridColumnCount(); ++c) texts << grid->cell(c, row);
  return texts;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class WindowEditsTest : public WindowTestBase {
  Q_OBJECT

  StringGrid* grid(const char* name) const { return m_rig->find<StringGrid>(name); }
  QUndoStack& stack() const { return m_rig->window->entryEdits().stack(); }
  QString statusLine() const { return m_rig->find<QStatusBar>("sbInfo")->currentMessage(); }

  // Types text into a cell and ends it with Enter, as a user does.
  void typeInto(StringGrid* target, int col, int row, const QString& text) {
    target->setFocus();
    target->setCursorCell(col, row);
    type(text);
    press(Qt::Key_Return);
  }

  void pasteInto(StringGrid* target, int col, int row, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    target->setFocus();
    target->setCursorCell(col, row);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
  }

 private slots:
  // Each kind of change is one step; undone in turn, the tables go back
  // through every state they passed, and redone, forward again.
  void undoRedoEveryChange() {
    StringGrid* states = grid("sgMealyStates");
    QList<QStringList> seen{m_rig->gridTexts()};
    QStringList names;
    const auto step = [&](const QString& name) {
      seen << m_rig->gridTexts();
      names << name;
      QCOMPARE(m_rig->find<QAction>("miUndo")->text(), QStringLiteral("Отменить: ") + name);
    };
    m_rig->find<SpinEdit>("seMealyStateCount")->stepUp();
    m_rig->find<SpinEdit>("seMealyStateCount")->stepUp();  // one step with the one before
    step(QStringLiteral("изменение размеров автомата Мили"));
    typeInto(states, 3, 1, QStringLiteral("2"));
    step(QStringLiteral("изменение ячейки A3/Z1"));
    pasteInto(grid("sgMealyOuts"), 1, 1, QStringLiteral("1\t1\t1\n"));
    step(QStringLiteral("вставка ячеек: 3"));
    states->setCursorCell(3, 1);
    QTest::keyClick(states, Qt::Key_Delete);
    step(QStringLiteral("очистка ячейки A3/Z1"));
    QVERIFY(m_rig->trigger("bbClearMealy"));
    step(QStringLiteral("очистка таблиц автомата Мили"));
    QTest::mouseClick(m_rig->find<QRadioButton>("rbtMooreToMealy"), Qt::LeftButton);
    step(QStringLiteral("смена направления преобразования"));
    QCOMPARE(stack().count(), names.size());

    for (qsizetype i = names.size(); i > 0; --i) {
      QCOMPARE(m_rig->find<QAction>("miUndo")->text(), QStringLiteral("Отменить: ") + names[i - 1]);
      QTest::keyClick(m_rig->window.get(), Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(m_rig->gridTexts(), seen[i - 1]);
    }
    QVERIFY(!m_rig->find<QAction>("miUndo")->isEnabled());
    QCOMPARE(m_rig->find<QAction>("miUndo")->text(), QStringLiteral("Отменить"));
    QVERIFY(m_rig->find<QRadioButton>("rbtMealyToMoore")->isChecked());
    for (qsizetype i = 1; i <= names.size(); ++i) {
      QCOMPARE(m_rig->find<QAction>("miRedo")->text(),
               QStringLiteral("Повторить: ") + names[i - 1]);
      // Ctrl+Shift+Z and Ctrl+Y both redo.
      QTest::keyClick(m_rig->window.get(), i % 2 ? Qt::Key_Y : Qt::Key_Z,
                      i % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
      QCOMPARE(m_rig->gridTexts(), seen[i]);
    }
    QVERIFY(m_rig->find<QRadioButton>("rbtMooreToMealy")->isChecked());
    QVERIFY(m_rig->find<QWidget>("seMooreStateCount")->isEnabled());
    // A step leaves the results stale; processing is no step.
    QCOMPARE(m_rig->resultCommands(), QStringLiteral("disabled"));
    QVERIFY(m_rig->trigger("miProcessAutomatons"));
    QCOMPARE(stack().count(), names.size());
    QCOMPARE(m_rig->resultCommands(), QStringLiteral("enabled"));
  }

  // A count lowered and raised again brings its cells back; so does undo.
  void countLoweredAndRaisedKeepsCells() {
    m_rig->enter(makeMealy(2, {{{2, 1}}, {{3, 2}}, {{1, 1}}}));
    SpinEdit* count = m_rig->find<SpinEdit>("seMealyStateCount");
    count->stepDown();
    QCOMPARE(dataRow(grid("sgMealyStates"), 1), QStringList({"2", "3"}));
    count->stepUp();
    QCOMPARE(dataRow(grid("sgMealyStates"), 1), QStringList({"2", "3", "1"}));
    QCOMPARE(dataRow(grid("sgMealyOuts"), 1), QStringList({"1", "2", "1"}));
    count->setValue(1);
    QVERIFY(m_rig->trigger("miUndo"));
    QCOMPARE(count->value(), 3);
    QCOMPARE(dataRow(grid("sgMealyOuts"), 1), QStringList({"1", "2", "1"}));
    // Processed with fewer states, the cells of the others still come back.
    count->setValue(2);
    QVERIFY(m_rig->trigger("miProcessAutomatons"));
    count->setValue(3);
    QCOMPARE(dataRow(grid("sgMealyStates"), 1), QStringList({"2", "-", "1"}));
    // A whole new table forgets them.
    m_rig->enter(makeMealy(1, {{{1, 1}}}));
    count->setValue(3);
    QCOMPARE(dataRow(grid("sgMealyStates"), 1), QStringList({"1", "", ""}));
  }

  void paste_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("rows");  // the data rows after the paste, joined by blanks
    QTest::addColumn<QString>("note");
    // A 3-state, 2-input Mealy table: rows Z1, Z2.
    QTest::newRow("tabs") << "sgMealyStates"
                          << "1\t2\t3\n3\t2\t1\n"
                          << 1 << 1 << QStringList{"1 2 3", "3 2 1"} << "Вставлено ячеек: 6.";
    QTest::newRow("commas, Windows line ends")
        << "sgMealyStates"
        << "2,3\r\n1,1\r\n"
        << 2 << 1 << QStringList{"- 2 3", "- 1 1"} << "Вставлено ячеек: 4.";
    QTest::newRow("too large") << "sgMealyOuts"
                               << "1\t1\t1\t1\n2\t2\t2\t2\n1\t1\t1\t1" << 2 << 1
                               << QStringList{"- 1 1", "- 2 2"}
                               << "Вставлено ячеек: 4. Не поместилось в таблицу: 8 — таблица при "
                                  "вставке не растёт.";
    QTest::newRow("invalid texts kept")
        << "sgMealyStates"
        << "9\tx\n"
        << 1 << 2 << QStringList{"- - -", "9 x -"} << "Вставлено ячеек: 2.";
    QTest::newRow("one text fills the selection")
        << "sgMealyStates"
        << "2" << -1 << -1 << QStringList{"2 2 2", "2 2 2"} << "Вставлено ячеек: 6.";
    // The Moore grid: marks, state names, Z1, Z2; the names are passed over.
    QTest::newRow("Moore") << "sgMooreStates"
                           << "1\t2\n3\t3\n2\t1\n"
                           << 1 << 0 << QStringList{"1 2 -", "A1 A2 A3", "3 3 -", "2 1 -"}
                           << "Вставлено ячеек: 6.";
  }
  void paste() {
    QFETCH(QString, grid);
    QFETCH(QString, text);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QStringList, rows);
    QFETCH(QString, note);
    if (grid == QLatin1String("sgMooreStates")) {
      m_rig->enter(makeMoore(2, {0, 0, 0}, {{0, 0}, {0, 0}, {0, 0}}));
    } else {
      m_rig->enter(makeMealy(2, {{{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}}));
    }
    StringGrid* target = this->grid(qPrintable(grid));
    if (col < 0) {
      QGuiApplication::clipboard()->setText(text);
      target->setFocus();
      target->selectAll();
      QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    } else {
      pasteInto(target, col, row, text);
    }
    QStringList shown;
    for (int r = target->fixedRows(); r < target->gridRowCount(); ++r)
      shown << dataRow(target, r).join(QLatin1Char(' '));
    QCOMPARE(shown, rows);
    QCOMPARE(statusLine(), note);
    // One paste, one step.
    QCOMPARE(stack().count(), 2);
    QVERIFY(m_rig->trigger("miUndo"));
    for (int r = target->fixedRows(); r < target->gridRowCount(); ++r)
      if (!(grid == QLatin1String("sgMooreStates") && r == 1))
        QCOMPARE(dataRow(target, r), QStringList({"-", "-", "-"}));
  }

  // A block copied from a result table goes to the clipboard as tab-separated
  // text and as an HTML table, and pastes into an entry table.
  void copyFromResultTable() {
    m_rig->enter(makeMealy(2, {{{2, 1}, {1, 2}}, {{1, 2}, {2, 1}}}));
    StringGrid* result = grid("sgMinMealyStates");
    QCOMPARE(result->gridColumnCount(), 3);
    result->setFocus();
    result->selectAll();
    QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(copied->text(), QStringLiteral("2\t1\n1\t2\n"));
    QCOMPARE(copied->html(),
             QStringLiteral("<table><tr><td>2</td><td>1</td></tr><tr><td>1</td><td>2</td></tr>"
                            "</table>"));
    // Shift and the arrows select a block too.
    StringGrid* entry = grid("sgMealyStates");
    entry->setFocus();
    entry->setCursorCell(1, 1);
    QTest::keyClick(entry, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(entry, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(entry->selectionModel()->selectedIndexes().size(), 4);
    // Result tables take no paste.
    QTest::keyClick(result, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(stack().count(), 1);
    m_rig->find<SpinEdit>("seMealyStateCount")->setValue(3);
    pasteInto(grid("sgMealyStates"), 2, 1, copied->text());
    QCOMPARE(dataRow(grid("sgMealyStates"), 1), QStringList({"2", "2", "1"}));
    QCOMPARE(dataRow(grid("sgMealyStates"), 2), QStringList({"1", "1", "2"}));
  }

  // A text that will not be read as written is marked, with the reason, as
  // soon as it is in the cell; processing reads it as undefined, as always,
  // and says how many cells it so read.
  void invalidTextMarked() {
    m_rig->enter(makeMealy(2, {{{1, 1}}, {{1, 1}}, {{1, 1}}, {{1, 1}}}));
    StringGrid* states = grid("sgMealyStates");
    typeInto(states, 1, 1, QStringLiteral("9"));
    QCOMPARE(states->cellProblem(1, 1),
             QStringLiteral("Нет состояния 9: номера состояний от 1 до 4. Ячейка будет прочитана "
                            "как \"-\""));
    const QModelIndex cell = states->model()->index(0, 0);
    QVERIFY(cell.data(Qt::BackgroundRole).isValid());
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), states->cellProblem(1, 1));
    typeInto(grid("sgMealyOuts"), 2, 1, QStringLiteral("x"));
    QCOMPARE(grid("sgMealyOuts")->cellProblem(2, 1),
             QStringLiteral("\"x\" не читается как число: ячейка будет прочитана как \"-\""));
    // Undefined said plainly is no problem.
    for (const char* plain : {"-", "", "  "}) {
      typeInto(states, 3, 1, QString::fromLatin1(plain));
      QCOMPARE(states->cellProblem(3, 1), QString());
    }
    // More states make 9 a state.
    m_rig->find<SpinEdit>("seMealyStateCount")->setValue(9);
    QCOMPARE(states->cellProblem(1, 1), QString());
    QVERIFY(!cell.data(Qt::BackgroundRole).isValid());
    m_rig->find<SpinEdit>("seMealyStateCount")->setValue(4);
    QVERIFY(m_rig->trigger("miProcessAutomatons"));
    QCOMPARE(dataRow(states, 1), QStringList({"-", "1", "-", "1"}));
    QCOMPARE(statusLine(), QStringLiteral("Ячеек, прочитанных как \"-\" из-за текста, который не "
                                          "является номером: 2"));
  }

  // Unsaved work is asked about before a load replaces it and before the
  // program ends, in place of the usual question.
  void savePrompt_data() {
    QTest::addColumn<bool>("exit");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("load, save") << false << MessageAnswer::Save << true;
    QTest::newRow("load, discard") << false << MessageAnswer::Discard << true;
    QTest::newRow("load, cancel") << false << MessageAnswer::Cancel << false;
    QTest::newRow("exit, save") << true << MessageAnswer::Save << true;
    QTest::newRow("exit, discard") << true << MessageAnswer::Discard << true;
    QTest::newRow("exit, cancel") << true << MessageAnswer::Cancel << false;
  }
  void savePrompt() {
    QFETCH(bool, exit);
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, goesOn);
    const QString other = m_rig->pathIn(QStringLiteral("other.mra"));
    QVERIFY(writeFile(other, "1 1 1 1 1 1"));
    QVERIFY(!m_rig->window->isWindowModified());
    typeInto(grid("sgMealyStates"), 1, 1, QStringLiteral("1"));
    QVERIFY(m_rig->window->isWindowModified());
    QVERIFY(m_rig->window->windowTitle().endsWith(QStringLiteral("Мили и Мура[*]")));
    const QString saved = m_rig->pathIn(QStringLiteral("typed.mla"));
    dialogs().saveAnswer = answer;
    dialogs().savePaths = {saved};
    dialogs().openPaths = {other};
    if (exit) {
      QCOMPARE(m_rig->window->close(), goesOn);
    } else {
      QVERIFY(m_rig->trigger("miLoadAutomaton"));
    }
    QCOMPARE(dialogs().messages.first().text, QStringLiteral("Сохранить изменения?"));
    QCOMPARE(dialogs().messages.first().buttons, MessageButtons::SaveDiscardCancel);
    // One question only, also on exit.
    QCOMPARE(dialogs().messages.size(), exit || !goesOn ? 1 : 2);
    QCOMPARE(QFile::exists(saved), answer == MessageAnswer::Save);
    if (answer == MessageAnswer::Save) {
      QFile file(saved);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QVERIFY(file.readAll().startsWith("0\r\n1\r\n1\r\n1\r\n1 \r\n"));
    }
    // Cancel leaves everything; a load asks for its file only after the
    // question.
    QCOMPARE(dialogs().openRequests.size(), !exit && goesOn ? 1 : 0);
    QCOMPARE(m_rig->window->filePath() == other, !exit && goesOn);
    if (!goesOn) {
      QVERIFY(m_rig->window->isVisible());
      QCOMPARE(grid("sgMealyStates")->cell(1, 1), QStringLiteral("1"));
      QVERIFY(m_rig->window->isWindowModified());
    }
    if (!exit && goesOn) {
      QVERIFY(!m_rig->window->isWindowModified());
      QCOMPARE(m_rig->window->windowTitle(),
               QStringLiteral("other.mra[*] - КВИРАЛ - программа обработки конечных автоматов "
                              "Мили и Мура"));
      // The load itself can be undone.
      QCOMPARE(m_rig->find<QAction>("miUndo")->text(),
               QStringLiteral("Отменить: загрузка файла other.mra"));
      QVERIFY(m_rig->trigger("miUndo"));
      QVERIFY(m_rig->find<QRadioButton>("rbtMealyToMoore")->isChecked());
      QCOMPARE(grid("sgMealyStates")->cell(1, 1), QStringLiteral("1"));
      QVERIFY(m_rig->window->isWindowModified());
      // The window no longer stands for the file it loaded.
      QCOMPARE(m_rig->window->filePath(), answer == MessageAnswer::Save ? saved : QString());
      QVERIFY(m_rig->trigger("miRedo"));
      QCOMPARE(m_rig->window->filePath(), other);
      QVERIFY(!m_rig->window->isWindowModified());
    }
  }

  // The recent files and the window's size outlive the run; a recent file
  // loads from the menu, and one that is gone leaves the list.
  void recentFilesAcrossRestart() {
    QTemporaryDir home;
    const QString settings = home.filePath(QStringLiteral("settings.ini"));
    QStringList paths;
    for (int i = 1; i <= 9; ++i) {
      paths.prepend(home.filePath(QStringLiteral("a%1.mla").arg(i)));
      QVERIFY(writeFile(paths.first(), "0 1 1 1 1 1"));
    }
    {
      WindowRig first(nullptr, {}, settings);
      for (qsizetype i = paths.size() - 1; i >= 0; --i) first.window->openFiles({paths[i]});
      first.window->openFiles({paths[3]});  // to the top again
      first.window->resize(900, 700);
      QVERIFY(first.window->close());
    }
    WindowRig second(nullptr, {}, settings);
    QCOMPARE(second.window->size(), QSize(900, 700));
    auto* menu = second.find<QMenu>("miRecentFiles");
    QStringList listed;
    for (QAction* item : menu->actions())
      if (!item->isSeparator()) listed << item->text();
    QCOMPARE(listed, QStringList({"&1 a6.mla", "&2 a9.mla", "&3 a8.mla", "&4 a7.mla", "&5 a5.mla",
                                  "&6 a4.mla", "&7 a3.mla", "&8 a2.mla", "Очистить список"}));
    menu->actions().at(2)->trigger();
    QCOMPARE(second.window->filePath(), paths[1]);
    QCOMPARE(second.find<QMenu>("miRecentFiles")->actions().at(0)->text(),
             QStringLiteral("&1 a8.mla"));
    QVERIFY(QFile::remove(paths[0]));
    second.find<QMenu>("miRecentFiles")->actions().at(2)->trigger();  // a9.mla
    QCOMPARE(second.dialogs.messages.last().icon, MessageIcon::Error);
    QCOMPARE(second.window->filePath(), paths[1]);
    QCOMPARE(second.find<QMenu>("miRecentFiles")->actions().size(), 7 + 2);
    second.find<QMenu>("miRecentFiles")->actions().last()->trigger();
    QCOMPARE(second.find<QMenu>("miRecentFiles")->actions().size(), 1);
  }
};

QTEST_MAIN(WindowEditsTest)
#include "window_edits_test.moc"
