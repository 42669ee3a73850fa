/*
 * Runs the synthesis of the chosen automaton in a worker thread and shows the result: the
 * encoding, excitation and equation tables, a Karnaugh map of the chosen function, a status line,
 * and HDL export. Changing the automaton, flip-flop, don't-care box or encoding calls start, as
 * does workspaceChanged while the page is visible. start launches one job over copies of the
 * workspace and the choice. If a job is already running, start only sets m_due, so finished drops
 * the stale result and starts again. While the page is hidden, the pending m_due makes showEvent
 * start the job. m_synthesis and m_synthesised hold the shown result, which showMap and exportHdl
 * read.
 */
#include "ui/synthesis/synthesis_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QtConcurrent/QtConcurrentRun>

#include "report/karnaugh_map.h"
#include "report/synthesis_report.h"
#include "report/user_texts.h"
#include "ui/common/qt_string.h"
#include "ui/common/qt_translation.h"
#include "ui/common/readable_colour.h"
#include "ui/synthesis/hdl_export_dialog.h"
#include "ui/synthesis/karnaugh_view.h"
#include "ui_synthesis_page.h"

namespace kviral {

namespace {

// The encoding combo gets these in this order, and the file entry is inserted at the index equal
// to this array's size.
constexpr EncodingKind BuiltInEncodings[] = {EncodingKind::Binary, EncodingKind::Gray,
                                             EncodingKind::OneHot, EncodingKind::Johnson};
// choice indexes this array by the flip-flop combo's current index, so the order must match the
// items added.
constexpr FlipFlop FlipFlops[] = {FlipFlop::D, FlipFlop::T, FlipFlop::JK, FlipFlop::SR};

// The table's first row as the header, the rest as cells; the caption
// above it. The cells of textColumn, long texts, are aligned left.
void fillTable(QTableWidget& view, QLabel& caption, const TextTable& table, int textColumn = -1) {
  caption.setText(toQString(table.caption));
  // clear removes the items and headers but not the row and column counts, which are set next.
  view.clear();
  std::size_t columns = 0;
  // The column count is the widest row's, so shorter rows leave empty cells.
  for (const auto& row : table.rows) columns = std::max(columns, row.size());
  view.setColumnCount(static_cast<int>(columns));
  // The header row is not counted; an empty table gives 0 rows rather than -1.
  view.setRowCount(table.rows.empty() ? 0 : static_cast<int>(table.rows.size()) - 1);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
      const QString text = toQString(table.rows[r][c]);
      if (r == 0) {
        view.setHorizontalHeaderItem(static_cast<int>(c), new QTableWidgetItem(text));
        continue;
      }
      auto* item = new QTableWidgetItem(text);
      // Without ItemIsEditable the cells cannot be edited.
      item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      item->setTextAlignment(static_cast<int>(c) == textColumn ? Qt::AlignLeft | Qt::AlignVCenter
                                                               : Qt::AlignCenter);
      view.setItem(static_cast<int>(r) - 1, static_cast<int>(c), item);
    }
  }
  view.resizeColumnsToContents();
}

void prepareTable(QTableWidget& view) {
  // No edit triggers and no row-number header: the tables only display reports.
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.verticalHeader()->hide();
  view.setAlternatingRowColors(true);
}

}  // namespace

SynthesisPage::SynthesisPage(const Workspace& workspace, UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      m_ui(std::make_unique<Ui::SynthesisPage>()),
      m_workspace(workspace),
      m_dialogs(dialogs),
      m_watcher(new QFutureWatcher<Outcome>(this)) {
  m_ui->setupUi(this);
  // automaton() indexes Automata by the combo index, so the items must be added in Automata's
  // order.
  for (const AutomatonInfo& info : Automata) m_ui->cbSynthAutomaton->addItem(qtr(info.title));
  for (EncodingKind kind : BuiltInEncodings)
    m_ui->cbSynthEncoding->addItem(toQString(encodingTitle(kind)),
                                   toQString(encodingKindName(kind)));
  m_ui->cbSynthEncoding->addItem(qtr("Из файла..."));
  for (FlipFlop flipFlop : FlipFlops)
    m_ui->cbSynthFlipFlop->addItem(toQString(flipFlopName(flipFlop)).toUpper());
  m_ui->cbSynthFlipFlop->setToolTip(qtr("Триггеры регистра состояния: D, T, JK или SR (RS)"));
  for (QTableWidget* table :
       {m_ui->twSynthEncoding, m_ui->twSynthExcitation, m_ui->twSynthEquations})
    prepareTable(*table);
  m_ui->twSynthEncoding->setMaximumWidth(fontMetrics().height() * 12);
  // Splitter sizes act as proportions here: 3 to 2 between the panes, 1 to 2 between the tables.
  m_ui->splSynth->setSizes({3000, 2000});
  m_ui->splSynthTables->setSizes({1000, 2000});
  m_saveRequest.title = qtr("Экспорт схемы");
  // m_saveRequest lives as long as the page, so the directory of the last export is offered again.
  m_saveRequest.fileName = QStringLiteral("automaton.v");

  connect(m_watcher, &QFutureWatcher<Outcome>::finished, this, &SynthesisPage::finished);
  connect(m_ui->cbSynthAutomaton, &QComboBox::currentIndexChanged, this, &SynthesisPage::start);
  connect(m_ui->cbSynthFlipFlop, &QComboBox::currentIndexChanged, this, &SynthesisPage::start);
  connect(m_ui->chkSynthDontCare, &QCheckBox::toggled, this, &SynthesisPage::start);
  // activated fires when the user picks an item, even the same one again (e.g. the file entry to
  // choose another file). It does not fire on setCurrentIndex from code, so restoring the index
  // below starts nothing.
  connect(m_ui->cbSynthEncoding, &QComboBox::activated, this, &SynthesisPage::encodingChosen);
  connect(m_ui->cbSynthFunction, &QComboBox::currentIndexChanged, this, &SynthesisPage::showMap);
  connect(m_ui->bbSynthExport, &QPushButton::clicked, this, [this] {
    HdlExportDialog dialog(m_dialogs, this);
    if (dialog.exec() == QDialog::Accepted) exportHdl(dialog.choice());
  });
  // Export stays off until finished shows a synthesis.
  m_ui->bbSynthExport->setEnabled(false);
}

SynthesisPage::~SynthesisPage() {
  // Blocks until any running job ends, so no job is left running when the page and its watcher go.
  m_watcher->waitForFinished();
}

AutomatonId SynthesisPage::automaton() const {
  // max(0, …) turns the -1 index of an empty combo into the first automaton.
  return Automata[static_cast<std::size_t>(std::max(0, m_ui->cbSynthAutomaton->currentIndex()))].id;
}

SynthChoice SynthesisPage::choice() const {
  SynthChoice choice;
  choice.encoding =
      QFile::encodeName(m_ui->cbSynthEncoding->currentData().toString()).toStdString();
  choice.flipFlop =
      FlipFlops[static_cast<std::size_t>(std::max(0, m_ui->cbSynthFlipFlop->currentIndex()))];
  choice.dontCare = m_ui->chkSynthDontCare->isChecked();
  return choice;
}

bool SynthesisPage::isWorking() const {
  return m_running;
}

void SynthesisPage::waitForSynthesis() {
  // A loop, because finished may start a new job when a request came in meanwhile.
  while (m_running) {
    m_watcher->waitForFinished();
    // The watcher reports through the event loop; a synthesis asked for
    // meanwhile starts from there.
    QCoreApplication::processEvents();
  }
}

KarnaughView& SynthesisPage::mapView() const {
  return *m_ui->wgSynthKarnaugh;
}

void SynthesisPage::workspaceChanged() {
  // m_due keeps the change pending, so a hidden page starts the job in showEvent.
  m_due = true;
  if (isVisible()) start();
}

void SynthesisPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_due) start();
}

void SynthesisPage::encodingChosen(int index) {
  // Only the last item opens the file dialog. Any other index, a built-in or a file entry chosen
  // earlier, just restarts the synthesis.
  if (index != m_ui->cbSynthEncoding->count() - 1) {
    m_encodingIndex = index;
    start();
    return;
  }
  FileDialogRequest request;
  request.title = qtr("Кодирование состояний из файла");
  request.filters << qtr("Коды состояний (*.txt)") << qtr("Все файлы (*)");
  const QString path = m_dialogs.openFile(request);
  if (path.isEmpty()) {
    // activated has already moved the selection to the last item, so a cancelled dialog puts back
    // the previous choice.
    m_ui->cbSynthEncoding->setCurrentIndex(m_encodingIndex);
    return;
  }
  // The file chosen stands before «Из файла...», in place of one chosen
  // before.
  const int fileIndex = static_cast<int>(std::size(BuiltInEncodings));
  const QString title = qtr("файл %1").arg(QFileInfo(path).fileName());
  // The count equals fileIndex + 1 when there is no file entry yet. With 4 built-ins, a count of 5
  // inserts at 4 and grows to 6; later files replace item 4.
  if (m_ui->cbSynthEncoding->count() == fileIndex + 1) {
    m_ui->cbSynthEncoding->insertItem(fileIndex, title, QDir::toNativeSeparators(path));
  } else {
    m_ui->cbSynthEncoding->setItemText(fileIndex, title);
    m_ui->cbSynthEncoding->setItemData(fileIndex, QDir::toNativeSeparators(path));
  }
  m_ui->cbSynthEncoding->setItemData(fileIndex, path, Qt::ToolTipRole);
  m_ui->cbSynthEncoding->setCurrentIndex(fileIndex);
  m_encodingIndex = fileIndex;
  start();
}

void SynthesisPage::start() {
  // m_due is set first, so a running job is followed by a fresh start from finished.
  m_due = true;
  // One at a time: the one running is not shown but followed by this.
  if (m_running) return;
  m_due = false;
  // Dropping the old result disables export and makes showMap draw nothing until the new one
  // arrives.
  m_synthesis.reset();
  m_ui->bbSynthExport->setEnabled(false);
  const AutomatonId id = automaton();
  // Recorded here so finished's status line and exportHdl use the automaton this result belongs
  // to, even if the combo changes later.
  m_synthesised = id;
  if (!m_workspace.isBuilt(id)) {
    clearTables();
    showStatus(qtr("%1 не построен.").arg(qtr(infoOf(id).title)), false);
    return;
  }
  showStatus(qtr("Идёт синтез..."), false);
  m_running = true;
  // The synthesis works on its own copy, so that the window may go on.
  m_watcher->setFuture(
      QtConcurrent::run([workspace = m_workspace, id, choice = choice()]() -> Outcome {
        Result<Synthesis> made = synthesisOf(workspace, id, choice);
        // A failed synthesis becomes an Outcome with no synthesis and the error's message.
        if (!made) return {std::nullopt, made.error().message};
        return {std::move(made).value(), {}};
      }));
}

void SynthesisPage::finished() {
  m_running = false;
  // A future with no result leaves the page as it is.
  if (m_watcher->future().resultCount() == 0) return;
  Outcome outcome = m_watcher->result();
  // A newer request came in during this job, so its result is dropped and synthesis runs again.
  if (m_due) {
    start();
    return;
  }
  if (!outcome.synthesis) {
    clearTables();
    showStatus(toQString(withFullStop(outcome.error)), true);
    return;
  }
  m_synthesis = std::move(outcome.synthesis);
  const Synthesis& synthesis = *m_synthesis;
  fillTable(*m_ui->twSynthEncoding, *m_ui->lbSynthEncodingTable, encodingTable(synthesis));
  fillTable(*m_ui->twSynthExcitation, *m_ui->lbSynthExcitation, excitationRowsTable(synthesis));
  // Column 1 of the equations table holds the long equation texts, which are aligned left.
  fillTable(*m_ui->twSynthEquations, *m_ui->lbSynthEquations, equationsTable(synthesis), 1);
  // An equation not proved minimal stands out, with the reason on it.
  const QPalette& colours = m_ui->twSynthEquations->palette();
  // tintBehind blends the amber into the base colour with the text colour in mind, so marked rows
  // stay readable on either palette.
  const QColor mark =
      tintBehind(QColor(255, 193, 7), colours.color(QPalette::Base), colours.color(QPalette::Text));
  // row follows the equations in table order, state equations then output ones, one table row
  // each.
  int row = 0;
  for (const auto* list : {&synthesis.stateEquations, &synthesis.outputEquations}) {
    for (const Equation& equation : *list) {
      if (!equation.cover.exact) {
        for (int column = 0; column < m_ui->twSynthEquations->columnCount(); ++column) {
          QTableWidgetItem* item = m_ui->twSynthEquations->item(row, column);
          item->setBackground(mark);
          item->setToolTip(
              qtr("Минимальность этого уравнения не доказана: поиск минимума "
                  "прерван, показано лучшее найденное"));
        }
      }
      ++row;
    }
  }
  // The current function's name is kept, so the same function stays selected after a new
  // synthesis; if it is gone, findText's -1 becomes 0.
  const QString function = m_ui->cbSynthFunction->currentText();
  {
    // Blocking signals stops clear and addItem from calling showMap for each change; showMap runs
    // once after.
    const QSignalBlocker blocker(m_ui->cbSynthFunction);
    m_ui->cbSynthFunction->clear();
    for (const auto* list : {&synthesis.stateEquations, &synthesis.outputEquations}) {
      for (const Equation& equation : *list)
        m_ui->cbSynthFunction->addItem(toQString(equation.name));
    }
    m_ui->cbSynthFunction->setCurrentIndex(std::max(0, m_ui->cbSynthFunction->findText(function)));
  }
  showMap();
  showStatus(qtr("%1: разрядов состояния %2, входа %3, выхода %4; произведений %5, литералов %6.")
                 .arg(qtr(infoOf(m_synthesised).title))
                 .arg(synthesis.table.encoding.width)
                 .arg(synthesis.table.inputWidth)
                 .arg(synthesis.table.outputWidth)
                 .arg(synthesis.products())
                 .arg(synthesis.literals()),
             false);
  m_ui->bbSynthExport->setEnabled(true);
}

void SynthesisPage::showMap() {
  const int index = m_ui->cbSynthFunction->currentIndex();
  if (!m_synthesis || index < 0) {
    m_ui->wgSynthKarnaugh->setPicture(std::nullopt);
    return;
  }
  // The combo lists state equations, then output ones. With 2 state equations, index 3 picks
  // outputEquations[1].
  const auto states = static_cast<int>(m_synthesis->stateEquations.size());
  const Equation& equation =
      index < states ? m_synthesis->stateEquations[static_cast<std::size_t>(index)]
                     : m_synthesis->outputEquations[static_cast<std::size_t>(index - states)];
  // When mapPicture gives no picture, the absent text explains that the function has more
  // variables than MaxMapVariables.
  m_ui->wgSynthKarnaugh->setPicture(
      mapPicture(equation, m_synthesis->table.inputWidth),
      qtr("Карты Карно нет: у функции %1 %2 переменных, карта рисуется до %3")
          .arg(toQString(equation.name))
          .arg(equation.function.variables)
          .arg(MaxMapVariables));
}

void SynthesisPage::showStatus(const QString& text, bool error) {
  m_ui->lbSynthStatus->setText(text);
  QPalette palette = m_ui->lbSynthStatus->palette();
  // Red marks an error; otherwise the page's own text colour replaces any red left from before.
  palette.setColor(QPalette::WindowText,
                   error ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
  m_ui->lbSynthStatus->setPalette(palette);
}

void SynthesisPage::clearTables() {
  for (QTableWidget* table :
       {m_ui->twSynthEncoding, m_ui->twSynthExcitation, m_ui->twSynthEquations}) {
    table->clear();
    // clear keeps the dimensions, so the counts are zeroed as well.
    table->setRowCount(0);
    table->setColumnCount(0);
  }
  for (QLabel* label :
       {m_ui->lbSynthEncodingTable, m_ui->lbSynthExcitation, m_ui->lbSynthEquations})
    label->clear();
  m_ui->cbSynthFunction->clear();
  m_ui->wgSynthKarnaugh->setPicture(std::nullopt);
}

void SynthesisPage::exportHdl(const HdlExport& request) {
  if (!m_synthesis) return;
  const bool verilog = request.language == HdlLanguage::Verilog;
  // The filter, suffix and suggested file name follow the language, e.g. a module named counter
  // with VHDL gives counter.vhd.
  m_saveRequest.filters = QStringList{verilog ? qtr("Verilog (*.v)") : qtr("VHDL (*.vhd *.vhdl)")};
  m_saveRequest.defaultSuffix = verilog ? QStringLiteral("v") : QStringLiteral("vhd");
  m_saveRequest.fileName =
      toQString(request.options.module) + QLatin1Char('.') + m_saveRequest.defaultSuffix;
  const SaveChoice chosen = m_dialogs.saveFile(m_saveRequest);
  if (chosen.path.isEmpty()) return;
  // The chosen folder is remembered for the next export.
  m_saveRequest.directory = QFileInfo(chosen.path).absolutePath();
  // Writes with m_synthesised, the automaton the result was made for, rather than the combo's
  // current choice.
  if (Result<void> written = writeHdl(m_workspace, m_synthesised, *m_synthesis, request,
                                      QFile::encodeName(chosen.path).toStdString());
      !written)
    m_dialogs.messageBox(qtr(ProgramTitle), toQString(withFullStop(written.error().message)),
                         MessageIcon::Error, MessageButtons::Ok);
}

}  // namespace kviral
