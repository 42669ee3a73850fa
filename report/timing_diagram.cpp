#include "report/timing_diagram.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "report/junit_report.h"
#include "report/symbol_names.h"
#include "translation/translation.h"

namespace kviral {

namespace {

using G = TimingGeometry;

constexpr int TopOfRows = G::Margin + G::HeaderHeight;

std::size_t indexOf(TimingRow row) {
  return static_cast<std::size_t>(row);
}

}  // namespace

TimingDiagram::TimingDiagram(AutomatonKind kind, const WordRun& run, std::size_t stepsShown)
    : m_kind(kind) {
  const std::size_t steps = std::min(stepsShown, run.steps.size());
  const bool moore = kind == AutomatonKind::Moore;
  m_columns.reserve(steps + (moore ? 1 : 0));
  if (moore) m_columns.push_back({0, 0, 1, run.startOutput, true});
  for (std::size_t k = 0; k < steps; ++k) {
    const RunStep& step = run.steps[k];
    m_columns.push_back(
        {k + 1, step.input, moore ? step.to : step.from, step.output, step.nextDefined});
  }
}

int TimingDiagram::value(TimingRow row, std::size_t column) const {
  const TimingColumn& c = m_columns[column];
  switch (row) {
    case TimingRow::Input:
      return c.input;
    case TimingRow::State:
      return c.state;
    case TimingRow::Output:
      return c.output;
  }
  return 0;
}

std::string TimingDiagram::text(TimingRow row, std::size_t column) const {
  const int number = value(row, column);
  switch (row) {
    case TimingRow::Input:
      return number == 0 ? std::string() : inputName(number);
    case TimingRow::State:
      return stateName(number);
    case TimingRow::Output:
      return outputName(number);
  }
  return {};
}

bool TimingDiagram::undefined(TimingRow row, std::size_t column) const {
  return value(row, column) == 0;
}

bool TimingDiagram::changes(TimingRow row, std::size_t column) const {
  return column == 0 || value(row, column) != value(row, column - 1);
}

std::string TimingDiagram::note(std::size_t column) const {
  const TimingColumn& c = m_columns[column];
  const std::string output = text(TimingRow::Output, column);
  const std::string state = text(TimingRow::State, column);
  if (c.step == 0) return tr("начало: состояние %1, выход %2", {state, output});
  const std::string step = std::to_string(c.step);
  const std::string input = text(TimingRow::Input, column);
  if (!c.nextDefined)
    return tr("шаг %1: вход %2, состояние %3, выход %4; переход не определён, состояние остаётся",
              {step, input, state, output});
  return tr("шаг %1: вход %2, состояние %3, выход %4", {step, input, state, output});
}

std::string TimingDiagram::label(TimingRow row) {
  switch (row) {
    case TimingRow::Input:
      return tr("Вход");
    case TimingRow::State:
      return tr("Состояние");
    case TimingRow::Output:
      // Not the menu's "Выход", the exit.
      return trc("output signal", "Выход");
  }
  return {};
}

std::string TimingDiagram::stepLabel() {
  return tr("Шаг");
}

int TimingDiagram::width() const {
  return columnLeft(m_columns.size()) + G::Margin;
}

int TimingDiagram::height() const {
  return TopOfRows + static_cast<int>(std::size(TimingRows)) * G::RowHeight + G::Margin;
}

int TimingDiagram::columnLeft(std::size_t column) {
  return G::Margin + G::LabelWidth + static_cast<int>(column) * G::ColumnWidth;
}

int TimingDiagram::rowTop(TimingRow row) {
  return TopOfRows + static_cast<int>(indexOf(row)) * G::RowHeight;
}

std::pair<std::size_t, std::size_t> TimingDiagram::columnsIn(int left, int right) const {
  const auto at = [&](int x) {
    const int offset = std::max(0, x - columnLeft(0));
    return std::min(m_columns.size(), static_cast<std::size_t>(offset / G::ColumnWidth));
  };
  // A crossing reaches Slant into the column before it.
  const std::size_t first = at(left - G::Slant);
  const std::size_t last = std::min(m_columns.size(), at(right + G::Slant) + 1);
  return {first, std::max(first, last)};
}

TimingBus TimingDiagram::bus(TimingRow row, std::size_t column) const {
  const int x0 = columnLeft(column);
  const int x1 = x0 + G::ColumnWidth;
  const int top = rowTop(row) + (G::RowHeight - G::BusHeight) / 2;
  const int bottom = top + G::BusHeight;
  const int middle = (top + bottom) / 2;
  const bool opens = changes(row, column);
  const bool closes = column + 1 < m_columns.size() && changes(row, column + 1);
  // A crossing at a change: each side of it is half of the X.
  const int left = opens ? x0 + G::Slant : x0;
  const int right = closes ? x1 - G::Slant : x1;
  TimingBus bus;
  if (opens) bus.upper.push_back({x0, middle});
  bus.upper.push_back({left, top});
  bus.upper.push_back({right, top});
  if (closes) bus.upper.push_back({x1, middle});
  for (TimingPoint point : bus.upper)
    bus.lower.push_back({point.x, point.y == top ? bottom : middle});
  bus.area = bus.upper;
  bus.area.insert(bus.area.end(), bus.lower.rbegin(), bus.lower.rend());
  return bus;
}

TimingPoint TimingDiagram::textAt(TimingRow row, std::size_t column) {
  return {columnLeft(column) + G::ColumnWidth / 2,
          rowTop(row) + G::RowHeight / 2 + G::FontPixels * 3 / 8};
}

TimingPoint TimingDiagram::stepTextAt(std::size_t column) {
  return {columnLeft(column) + G::ColumnWidth / 2,
          G::Margin + G::HeaderHeight / 2 + G::FontPixels * 3 / 8};
}

namespace {

std::string pointsText(const std::vector<TimingPoint>& points) {
  std::string text;
  for (const TimingPoint& point : points) {
    if (!text.empty()) text += ' ';
    text += std::to_string(point.x) + ',' + std::to_string(point.y);
  }
  return text;
}

std::string textElement(TimingPoint at, std::string_view text, std::string_view anchor) {
  return "<text x=\"" + std::to_string(at.x) + "\" y=\"" + std::to_string(at.y) +
         "\" text-anchor=\"" + std::string(anchor) + "\">" + escapeXml(text) + "</text>\n";
}

// A cell's bus: the shading of no value, the edges (dashed where the
// transition is undefined and the state stays), the value's text.
std::string cellSvg(const TimingDiagram& diagram, TimingRow row, std::size_t column) {
  const TimingBus bus = diagram.bus(row, column);
  std::string svg;
  if (diagram.undefined(row, column))
    svg += "<polygon points=\"" + pointsText(bus.area) + "\" fill=\"#d0d0d0\" stroke=\"none\"/>\n";
  const bool stays = row == TimingRow::State && !diagram.columns()[column].nextDefined;
  const std::string dashes = stays ? R"( stroke-dasharray="3,2")" : "";
  for (const auto* edge : {&bus.upper, &bus.lower})
    svg += R"(<polyline points=")" + pointsText(*edge) + R"(" fill="none" stroke="black")" +
           dashes + "/>\n";
  svg += textElement(TimingDiagram::textAt(row, column), diagram.text(row, column), "middle");
  return svg;
}

}  // namespace

std::string timingDiagramSvg(const TimingDiagram& diagram) {
  const std::string width = std::to_string(diagram.width());
  const std::string height = std::to_string(diagram.height());
  std::string svg = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                    "\n"
                    R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width=")" +
                    width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
                    "\">\n";
  svg += R"(<rect x="0" y="0" width=")" + width + R"(" height=")" + height + R"(" fill="white"/>)" +
         "\n";
  svg += R"(<g font-family="sans-serif" font-size=")" + std::to_string(G::FontPixels) +
         "\" fill=\"black\" stroke-width=\"1\">\n";
  const TimingPoint stepLabelAt = TimingDiagram::stepTextAt(0);
  svg += textElement({G::Margin, stepLabelAt.y}, TimingDiagram::stepLabel(), "start");
  for (TimingRow row : TimingRows)
    svg += textElement({G::Margin, TimingDiagram::textAt(row, 0).y}, TimingDiagram::label(row),
                       "start");
  for (std::size_t column = 0; column < diagram.columnCount(); ++column) {
    svg += "<g>\n<title>" + escapeXml(diagram.note(column)) + "</title>\n";
    svg += textElement(TimingDiagram::stepTextAt(column),
                       std::to_string(diagram.columns()[column].step), "middle");
    for (TimingRow row : TimingRows) svg += cellSvg(diagram, row, column);
    svg += "</g>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

std::string timingDiagramWaveDrom(const TimingDiagram& diagram) {
  nlohmann::ordered_json signals = nlohmann::ordered_json::array();
  for (TimingRow row : TimingRows) {
    std::string wave;
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    for (std::size_t column = 0; column < diagram.columnCount(); ++column) {
      if (!diagram.changes(row, column)) {
        wave += '.';
      } else if (diagram.undefined(row, column)) {
        wave += 'x';
      } else {
        wave += '=';
        data.push_back(diagram.text(row, column));
      }
    }
    nlohmann::ordered_json signal;
    signal["name"] = TimingDiagram::label(row);
    signal["wave"] = wave;
    signal["data"] = std::move(data);
    signals.push_back(std::move(signal));
  }
  nlohmann::ordered_json json;
  json["signal"] = std::move(signals);
  return json.dump(2) + "\n";
}

}  // namespace kviral
