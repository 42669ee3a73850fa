#include "ui/simulation/run_view.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include "report/run_description.h"
#include "ui/common/qt_string.h"
#include "ui/common/qt_translation.h"
#include "ui/common/readable_colour.h"
#include "ui/entry/automaton_grids.h"
#include "ui/grid/string_grid.h"

namespace kviral {

namespace {

QString padded(int symbol, int width) {
  return symbol == 0 ? QString(width, QLatin1Char(UndefinedMark.front()))
                     : QStringLiteral("%1").arg(symbol, width, 10, QLatin1Char('0'));
}

StringGrid* readOnlyGrid(QWidget* parent) {
  auto* grid = new StringGrid(parent);
  grid->setEditing(false);
  return grid;
}

QLabel* lineLabel(QWidget* parent, const QString& objectName) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

QString markedWord(const std::vector<int>& symbols, std::size_t position, int width,
                   const QPalette& palette) {
  const std::size_t around = RunView::SymbolsAround;
  const std::size_t first = position > around ? position - around : 0;
  const std::size_t last = std::min(symbols.size(), position + around + 1);
  // The symbols still to come are paler, yet readable on the label's ground.
  const QColor ground = palette.color(QPalette::Window);
  const QString pale =
      readableOn(blended(palette.color(QPalette::PlaceholderText), ground), ground).name();
  const QString markBack = palette.color(QPalette::Highlight).name();
  const QString markText = palette.color(QPalette::HighlightedText).name();
  QString text;
  if (first > 0) text += QStringLiteral("… ");
  for (std::size_t k = first; k < last; ++k) {
    const QString symbol = padded(symbols[k], width);
    if (k == position) {
      text += QStringLiteral("<b style=\"background-color:%1; color:%2\">&nbsp;%3&nbsp;</b> ")
                  .arg(markBack, markText, symbol);
    } else if (k > position) {
      text += QStringLiteral("<span style=\"color:%1\">%2</span> ").arg(pale, symbol);
    } else {
      text += symbol + QLatin1Char(' ');
    }
  }
  if (last < symbols.size()) text += QStringLiteral("…");
  return text.trimmed();
}

RunView::RunView(QWidget* parent)
    : QWidget(parent),
      m_title(new QLabel(this)),
      m_next(readOnlyGrid(this)),
      m_outputs(readOnlyGrid(this)),
      m_word(lineLabel(this, QStringLiteral("lbRunWord"))),
      m_output(lineLabel(this, QStringLiteral("lbRunOutput"))),
      m_position(lineLabel(this, QStringLiteral("lbRunPosition"))) {
  m_next->setObjectName(QStringLiteral("sgRunStates"));
  m_outputs->setObjectName(QStringLiteral("sgRunOutputs"));
  m_word->setTextFormat(Qt::RichText);
  m_output->setTextFormat(Qt::PlainText);
  m_position->setTextFormat(Qt::PlainText);
  m_position->setWordWrap(true);
  // Sizes that no text changes: a step then repaints the labels alone, not
  // the page laid out anew around them.
  const int line = fontMetrics().lineSpacing();
  for (QLabel* label : {m_word, m_output, m_position}) {
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->setFixedHeight(line + 6);
  }
  m_position->setFixedHeight(2 * line + 6);

  auto* tables = new QHBoxLayout;
  tables->addWidget(m_next);
  tables->addWidget(m_outputs);
  auto* words = new QFormLayout;
  words->addRow(qtr("Входное слово:"), m_word);
  words->addRow(qtr("Выходное слово:"), m_output);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_title);
  layout->addLayout(tables, 1);
  layout->addLayout(words);
  layout->addWidget(m_position);
}

RunView::~RunView() = default;

void RunView::setAutomaton(const MealyAutomaton& automaton, const QString& title) {
  setTitle(title, AutomatonKind::Mealy, automaton.counts());
  m_next->setGridKind(GridKind::Mealy);
  m_outputs->setGridKind(GridKind::Mealy);
  showAutomaton(automaton, MealyGrids{m_next, m_outputs});
  m_outputs->show();
}

void RunView::setAutomaton(const MooreAutomaton& automaton, const QString& title) {
  setTitle(title, AutomatonKind::Moore, automaton.counts());
  m_next->setGridKind(GridKind::Moore);
  showAutomaton(automaton, MooreGrids{m_next});
  m_outputs->hide();
}

void RunView::setTitle(const QString& title, AutomatonKind kind, Counts counts) {
  m_title->setText(title);
  m_kind = kind;
  m_inputWidth = symbolLength(counts.inputs);
  m_outputWidth = symbolLength(counts.outputs);
  clearRun({});
}

void RunView::clearAutomaton(const QString& text) {
  m_title->setText(text);
  for (StringGrid* grid : {m_next, m_outputs}) {
    grid->setGridColumnCount(1);
    grid->setGridRowCount(grid->fixedRows());
  }
  clearRun({});
}

void RunView::showRun(const Simulation& simulation) {
  std::vector<int> symbols;
  symbols.reserve(simulation.length());
  for (const RunStep& step : simulation.run().steps) symbols.push_back(step.input);
  m_word->setText(markedWord(symbols, simulation.position(), m_inputWidth, palette()));
  const std::vector<Number> outputs = simulation.outputs();
  const std::size_t shown = std::min<std::size_t>(outputs.size(), std::size_t{2} * SymbolsAround);
  QString output = outputs.size() > shown ? QStringLiteral("… ") : QString();
  for (std::size_t k = outputs.size() - shown; k < outputs.size(); ++k)
    output += padded(outputs[k], m_outputWidth) + QLatin1Char(' ');
  m_output->setText(output.trimmed());
  m_position->setText(toQString(runPositionText(simulation)));
  markCells(simulation.state(), simulation.nextInput());
}

void RunView::clearRun(const QString& text) {
  m_word->clear();
  m_output->clear();
  m_position->setText(text);
  for (StringGrid* grid : {m_next, m_outputs}) grid->clearSelection();
}

void RunView::markCells(int state, int input) {
  for (StringGrid* grid : {m_next, m_outputs}) {
    if (grid->isHidden()) continue;
    // The row of the input read next, or the first one at the end.
    const int row = (input > 0 ? input : 1) + (m_kind == AutomatonKind::Mealy ? 0 : 1);
    grid->setCursorCell(state, row);
    grid->selectGridColumn(state);
  }
}

QString RunView::wordText() const {
  return m_word->text();
}

QString RunView::outputText() const {
  return m_output->text();
}

QString RunView::positionText() const {
  return m_position->text();
}

}  // namespace kviral
