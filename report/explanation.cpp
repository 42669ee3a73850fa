#include "report/explanation.h"

#include <algorithm>
#include <string_view>

#include "report/symbol_names.h"
#include "report/user_texts.h"
#include "translation/translation.h"

namespace kviral {

namespace {

// "{A1, A3}": the states of class `number` in classes (by state - 1).
std::string membersOf(const std::vector<Number>& classes, int number) {
  std::vector<std::string> members;
  for (std::size_t q = 0; q < classes.size(); ++q) {
    if (classes[q] == number) members.push_back(stateName(static_cast<int>(q + 1)));
  }
  return "{" + joined(members, ", ") + "}";
}

// "K1 = {A1}, K2 = {A2, A3}".
std::string partitionText(const std::vector<Number>& classes) {
  const int count = classes.empty() ? 0 : *std::max_element(classes.begin(), classes.end());
  std::vector<std::string> parts;
  for (int c = 1; c <= count; ++c) parts.push_back(className(c) + " = " + membersOf(classes, c));
  return joined(parts, ", ");
}

// Characters, not bytes.
std::size_t displayWidth(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

ExplanationPart paragraph(std::string text) {
  return {std::move(text), {}};
}
ExplanationPart tablePart(TextTable table) {
  return {{}, std::move(table)};
}

// ---- Conversions ----

constexpr const char* PairsText = trNoop(
    "Каждое состояние автомата Мура — пара (состояние автомата Мили, выход, с которым в него "
    "входят). Пары нумеруются по состоянию, затем по выходу («-» раньше остальных); состояние, "
    "в которое не входит ни один переход, даёт пару с выходом «-». Затем идут пары для "
    "переходов без следующего состояния: автомат остаётся в своём состоянии и выдаёт выход "
    "перехода (сначала переходы без выхода, по входам).");

std::string pairSource(const TracedPair& traced) {
  const std::string state = stateName(traced.pair.state);
  switch (traced.source) {
    case PairSource::Entered:
      if (traced.pair.output == 0) return tr("в %1 входит переход без выхода", {state});
      return tr("в %1 входит переход с выходом %2", {state, outputName(traced.pair.output)});
    case PairSource::NotEntered:
      return tr("в %1 не входит ни один переход", {state});
    case PairSource::NoNextState:
      break;
  }
  const std::string input = inputName(traced.input);
  if (traced.pair.output == 0)
    return tr("у %1 нет следующего состояния по %2, нет и выхода", {state, input});
  return tr("у %1 нет следующего состояния по %2, выход %3",
            {state, input, outputName(traced.pair.output)});
}

ExplanationSection toMooreSection(std::string heading, const MealyToMooreTrace& trace) {
  ExplanationSection section{std::move(heading), {paragraph(tr(PairsText))}};
  TextTable table{tr("Пары и состояния автомата Мура"),
                  {{tr("Состояние Мура"), tr("Пара (состояние Мили, выход)"), tr("Откуда пара")}},
                  1};
  for (std::size_t k = 0; k < trace.pairs.size(); ++k) {
    const TracedPair& traced = trace.pairs[k];
    table.rows.push_back(
        {stateName(static_cast<int>(k + 1)),
         "(" + stateName(traced.pair.state) + ", " + outputName(traced.pair.output) + ")",
         pairSource(traced)});
  }
  section.parts.push_back(tablePart(std::move(table)));
  if (trace.tooMany) {
    section.parts.push_back(
        paragraph(tr("Нужна ещё одна пара, а состояний может быть не больше %1: %2 не построен.",
                     {std::to_string(MaxTableSize), tr(infoOf(AutomatonId::Moore).name)})));
  }
  return section;
}

constexpr const char* ToMealyText = trNoop(
    "Автомат Мили получает переходы автомата Мура, а выходом каждого перехода становится "
    "отметка состояния, в которое он ведёт. Где переход не определён, автомат остаётся в своём "
    "состоянии и выдаёт его собственную отметку. В клетке: следующее состояние / выход.");

ExplanationSection toMealySection(std::string heading, const MooreToMealyTrace& trace) {
  ExplanationSection section{std::move(heading), {paragraph(tr(ToMealyText))}};
  const int inputs = trace.counts.inputs;
  TextTable table{tr("Переходы и выходы автомата Мили"), {{tr("Состояние"), tr("Отметка")}}, 1};
  for (int x = 1; x <= inputs; ++x) table.rows[0].push_back(inputName(x));
  table.rows.reserve(static_cast<std::size_t>(trace.counts.states) + 1);
  for (int q = 1; q <= trace.counts.states; ++q) {
    std::vector<std::string> row{stateName(q), outputName(trace.marks[q - 1])};
    row.reserve(static_cast<std::size_t>(inputs) + 2);
    for (int x = 1; x <= inputs; ++x) {
      const TakenOutput& cell = trace.cells[static_cast<std::size_t>((q - 1) * inputs + x - 1)];
      row.push_back((cell.next == 0 ? std::string(UndefinedMark) : stateName(cell.next)) + "/" +
                    outputName(cell.output));
    }
    table.rows.push_back(std::move(row));
  }
  section.parts.push_back(tablePart(std::move(table)));
  return section;
}

// ---- Minimisation ----

constexpr const char* MealyPartitionText = trNoop(
    "P0: все состояния в одном классе. Первый проход делит классы по строкам выходов, каждый "
    "следующий — по классам следующих состояний в предыдущем разбиении (неопределённый "
    "переход ведёт в само состояние).");
constexpr const char* MoorePartitionText = trNoop(
    "P0: состояния с одной отметкой — один класс (отметка «-» — тоже), классы по первому "
    "появлению отметки. Первый проход делит классы по отметкам следующих состояний, каждый "
    "следующий — по классам следующих состояний в предыдущем разбиении (неопределённый "
    "переход ведёт в само состояние).");
// Follows the partition text, after a space.
constexpr const char* RefinementText = trNoop(
    "Состояния одного класса с одинаковой подписью остаются вместе; новые классы нумеруются "
    "по старому классу, затем по первому состоянию. Минимизация заканчивается проходом, "
    "после которого не изменились ни классы, ни подписи; каждый класс становится одним "
    "состоянием.");

TextTable passTable(const MinimizationTrace& trace, std::size_t pass, bool moore) {
  const int states = trace.counts.states;
  const int inputs = trace.counts.inputs;
  const std::vector<Number>& before = pass == 1 ? trace.start : trace.passes[pass - 2].classes;
  const MinimizationPass& current = trace.passes[pass - 1];
  const std::string from = partitionName(pass - 1);
  const std::string to = partitionName(pass);

  const std::string number = std::to_string(pass);
  std::string caption;
  if (pass > 1) {
    caption =
        tr("Проход %1: классы %2 делятся по классам следующих состояний в %2", {number, from});
  } else if (moore) {
    caption = tr("Проход %1: классы %2 делятся по отметкам следующих состояний", {number, from});
  } else {
    caption = tr("Проход %1: классы %2 делятся по выходам", {number, from});
  }
  if (pass == trace.passes.size()) {
    caption = tr("%1; разбиение не изменилось, минимизация закончена", {caption});
  } else if (current.classes == before) {
    // Only the first pass can leave the classes and still change the
    // signatures, which become classes from then on.
    caption = tr("%1; разбиение не изменилось, но подписи дальше другие", {caption});
  }

  // Rows are made at their size: tables of every pass add up.
  const std::size_t width = static_cast<std::size_t>(inputs) + 3;
  TextTable table{caption, {{tr("Состояние"), tr("Класс в %1", {from})}}, 1};
  table.rows.reserve(static_cast<std::size_t>(states) + 1);
  table.rows[0].reserve(width);
  for (int x = 1; x <= inputs; ++x) table.rows[0].push_back(inputName(x));
  table.rows[0].push_back(tr("Класс в %1", {to}));

  // Grouped by the class before the pass, as the pass splits them.
  std::vector<int> order(static_cast<std::size_t>(states));
  for (int q = 1; q <= states; ++q) order[q - 1] = q;
  std::stable_sort(order.begin(), order.end(),
                   [&](int p, int q) { return before[p - 1] < before[q - 1]; });
  for (const int q : order) {
    std::vector<std::string>& row = table.rows.emplace_back();
    row.reserve(width);
    row.push_back(stateName(q));
    row.push_back(className(before[q - 1]));
    for (int x = 1; x <= inputs; ++x) {
      const Number value = current.signatures[static_cast<std::size_t>((q - 1) * inputs + x - 1)];
      row.push_back(pass == 1 ? outputName(value) : className(value));
    }
    row.push_back(className(current.classes[q - 1]));
  }
  return table;
}

ExplanationSection minimizationSection(std::string heading, const MinimizationTrace& trace,
                                       bool moore) {
  ExplanationSection section{std::move(heading), {}};
  if (trace.counts.states == 0 || trace.passes.empty()) {
    section.parts.push_back(paragraph(tr("Не выполнялась: автомат не построен.")));
    return section;
  }
  section.parts.push_back(paragraph(
      std::string(tr(moore ? MoorePartitionText : MealyPartitionText)) + " " + tr(RefinementText)));

  TextTable partitions{tr("Разбиения"), {{tr("Разбиение"), tr("Классы")}}, 1};
  partitions.rows.push_back({partitionName(0), partitionText(trace.start)});
  for (std::size_t pass = 1; pass <= trace.passes.size(); ++pass)
    partitions.rows.push_back({partitionName(pass), partitionText(trace.passes[pass - 1].classes)});
  section.parts.push_back(tablePart(std::move(partitions)));

  // Every pass has a table of states x inputs; past some hundreds of states
  // they would add up to hundreds of megabytes, so the tables stop at a
  // bound and the partitions above stand for the rest.
  const std::size_t passCells =
      static_cast<std::size_t>(trace.counts.states) * static_cast<std::size_t>(trace.counts.inputs);
  const std::size_t shownPasses =
      std::min(trace.passes.size(), std::max<std::size_t>(1, MaxPassTableCells / passCells));
  for (std::size_t pass = 1; pass <= shownPasses; ++pass)
    section.parts.push_back(tablePart(passTable(trace, pass, moore)));
  if (shownPasses < trace.passes.size()) {
    section.parts.push_back(
        paragraph(tr("Таблицы проходов %1–%2 не приведены: вместе в них было бы %3 клеток. Классы "
                     "после каждого прохода — в таблице «Разбиения».",
                     {std::to_string(shownPasses + 1), std::to_string(trace.passes.size()),
                      std::to_string(passCells * (trace.passes.size() - shownPasses))})));
  }

  const std::vector<Number>& last = trace.passes.back().classes;
  const std::string lastName = partitionName(trace.passes.size());
  TextTable mapping{tr("Старые и новые состояния"),
                    {{tr("Состояние"), tr("Класс в %1", {lastName}), tr("Новое состояние")}},
                    1};
  const std::string removedMark = tr("удалено");
  for (int q = 1; q <= trace.counts.states; ++q) {
    const Number now = trace.newState[q - 1];
    mapping.rows.push_back(
        {stateName(q), className(last[q - 1]), now == 0 ? removedMark : stateName(now)});
  }
  section.parts.push_back(tablePart(std::move(mapping)));

  if (trace.removed.empty()) {
    section.parts.push_back(paragraph(
        tr("Недостижимых состояний нет: в каждое, кроме начального, входит переход из другого.")));
  } else {
    std::vector<std::string> removed;
    for (const Number c : trace.removed)
      removed.push_back(className(c) + " = " + membersOf(last, c));
    section.parts.push_back(
        paragraph(tr("Удалены как недостижимые (в них не входит ни один переход из другого "
                     "состояния), по порядку удаления: %1.",
                     {joined(removed, "; ")})));
  }
  return section;
}

// ---- Forms ----

std::string underlined(const std::string& text, char line) {
  return text + "\n" + std::string(displayWidth(text), line) + "\n\n";
}

std::string textForm(const Explanation& explanation) {
  std::string text = underlined(explanation.title, '=');
  for (const ExplanationSection& section : explanation.sections) {
    text += underlined(section.heading, '-');
    for (const ExplanationPart& part : section.parts) {
      if (!part.text.empty()) (text += part.text) += "\n\n";
      if (!part.table.rows.empty()) (text += toText(part.table)) += '\n';
    }
  }
  return text;
}

std::string markdownForm(const Explanation& explanation) {
  std::string text = "# " + explanation.title + "\n\n";
  for (const ExplanationSection& section : explanation.sections) {
    text += "## " + section.heading + "\n\n";
    for (const ExplanationPart& part : section.parts) {
      if (!part.text.empty()) (text += part.text) += "\n\n";
      if (!part.table.rows.empty()) (text += toMarkdown(part.table)) += '\n';
    }
  }
  return text;
}

std::string htmlForm(const Explanation& explanation) {
  std::string body = "<h1>" + escapeHtml(explanation.title) + "</h1>\n";
  for (const ExplanationSection& section : explanation.sections) {
    body += "<h2>" + escapeHtml(section.heading) + "</h2>\n";
    for (const ExplanationPart& part : section.parts) {
      if (!part.text.empty()) body += "<p>" + escapeHtml(part.text) + "</p>\n";
      if (!part.table.rows.empty()) body += toHtml(part.table);
    }
  }
  return htmlPage(explanation.title, body);
}

std::string latexForm(const Explanation& explanation) {
  // Hyphenated as the language of its texts; Cyrillic fonts either way, for
  // whatever a file's name brings.
  const std::string language = translationLanguage() == "ru" ? "russian" : "english";
  std::string text =
      "\\documentclass[a4paper]{article}\n"
      "\\usepackage[T2A]{fontenc}\n"
      "\\usepackage[utf8]{inputenc}\n"
      "\\usepackage[" +
      language +
      "]{babel}\n"
      "\\usepackage{longtable}\n"
      "\\begin{document}\n";
  text += "\\section*{" + escapeLatex(explanation.title) + "}\n\n";
  for (const ExplanationSection& section : explanation.sections) {
    text += "\\subsection*{" + escapeLatex(section.heading) + "}\n\n";
    for (const ExplanationPart& part : section.parts) {
      if (!part.text.empty()) text += escapeLatex(part.text) + "\n\n";
      if (!part.table.rows.empty()) (text += toLatex(part.table)) += '\n';
    }
  }
  return text + "\\end{document}\n";
}

// ---- JSON ----

template <typename T>
std::string jsonArray(const std::vector<T>& values) {
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(static_cast<int>(values[i]));
  }
  return text + "]";
}

// Rows of `width` values each.
std::string jsonRows(const std::vector<Number>& values, int width) {
  std::string text = "[";
  for (std::size_t start = 0; width > 0 && start < values.size();
       start += static_cast<std::size_t>(width)) {
    if (start > 0) text += ", ";
    text +=
        jsonArray(std::vector<Number>(values.begin() + static_cast<std::ptrdiff_t>(start),
                                      values.begin() + static_cast<std::ptrdiff_t>(start) + width));
  }
  return text + "]";
}

std::string_view sourceName(PairSource source) {
  switch (source) {
    case PairSource::Entered:
      return "entered";
    case PairSource::NotEntered:
      return "not-entered";
    case PairSource::NoNextState:
      break;
  }
  return "no-next-state";
}

std::string toMooreJson(const MealyToMooreTrace& trace) {
  std::string text =
      "{\"built\": " + std::string(trace.tooMany ? "false" : "true") + ", \"pairs\": [";
  for (std::size_t k = 0; k < trace.pairs.size(); ++k) {
    const TracedPair& traced = trace.pairs[k];
    if (k > 0) text += ", ";
    text +=
        R"({"moore": )" + std::to_string(k + 1) + R"(, "state": )" +
        std::to_string(traced.pair.state) + R"(, "output": )" + std::to_string(traced.pair.output) +
        R"(, "source": ")" + std::string(sourceName(traced.source)) + R"(", "input": )" +
        (traced.source == PairSource::NoNextState ? std::to_string(traced.input) : "null") + "}";
  }
  return text + "]}";
}

std::string toMealyJson(const MooreToMealyTrace& trace) {
  std::string text =
      R"({"built": true, "marks": )" + jsonArray(trace.marks) + R"(, "transitions": [)";
  const int inputs = trace.counts.inputs;
  for (std::size_t k = 0; k < trace.cells.size(); ++k) {
    const TakenOutput& cell = trace.cells[k];
    if (k > 0) text += ", ";
    text += "{\"state\": " + std::to_string(k / static_cast<std::size_t>(inputs) + 1) +
            ", \"input\": " + std::to_string(k % static_cast<std::size_t>(inputs) + 1) +
            ", \"next\": " + std::to_string(cell.next) +
            ", \"output\": " + std::to_string(cell.output) +
            ", \"mark_of\": " + std::to_string(cell.from) + "}";
  }
  return text + "]}";
}

std::string minimizationJson(const MinimizationTrace& trace) {
  std::string text = "{\"states\": " + std::to_string(trace.counts.states) +
                     ", \"inputs\": " + std::to_string(trace.counts.inputs) + ", \"passes\": [";
  std::vector<std::string> passes;
  if (!trace.start.empty())
    passes.push_back(R"({"signatures": null, "classes": )" + jsonArray(trace.start) + "}");
  for (const MinimizationPass& pass : trace.passes) {
    passes.push_back("{\"signatures\": " + jsonRows(pass.signatures, trace.counts.inputs) +
                     ", \"classes\": " + jsonArray(pass.classes) + "}");
  }
  text += joined(passes, ", ");
  std::vector<int> removedStates;
  for (std::size_t q = 0; q < trace.newState.size(); ++q) {
    if (trace.newState[q] == 0) removedStates.push_back(static_cast<int>(q + 1));
  }
  return text + "], \"mapping\": " + jsonArray(trace.newState) +
         ", \"removed\": " + jsonArray(removedStates) +
         ", \"removed_classes\": " + jsonArray(trace.removed) + "}";
}

}  // namespace

Explanation explain(const ProcessTrace& trace) {
  Explanation explanation;
  // Sections are moved in: a braced list would copy every table.
  std::vector<ExplanationSection>& sections = explanation.sections;
  if (trace.direction == AutomatonKind::Mealy) {
    explanation.title = tr("Пояснение: автомат Мили в автомат Мура");
    sections.push_back(
        toMooreSection(tr("1. Преобразование автомата Мили в автомат Мура"), trace.toMoore[0]));
    sections.push_back(
        minimizationSection(tr("2. Минимизация автомата Мили"), trace.minimizations[0], false));
    sections.push_back(toMooreSection(
        tr("3. Преобразование минимизированного автомата Мили в автомат Мура"), trace.toMoore[1]));
    sections.push_back(minimizationSection(tr("4. Минимизация полученного автомата Мура"),
                                           trace.minimizations[1], true));
  } else {
    explanation.title = tr("Пояснение: автомат Мура в автомат Мили");
    sections.push_back(
        toMealySection(tr("1. Преобразование автомата Мура в автомат Мили"), trace.toMealy[0]));
    sections.push_back(
        minimizationSection(tr("2. Минимизация автомата Мура"), trace.minimizations[0], true));
    sections.push_back(toMealySection(
        tr("3. Преобразование минимизированного автомата Мура в автомат Мили"), trace.toMealy[1]));
    sections.push_back(minimizationSection(tr("4. Минимизация полученного автомата Мили"),
                                           trace.minimizations[1], false));
  }
  return explanation;
}

std::string formatExplanation(const Explanation& explanation, TableFormat format) {
  switch (format) {
    case TableFormat::Markdown:
      return markdownForm(explanation);
    case TableFormat::Html:
      return htmlForm(explanation);
    case TableFormat::Latex:
      return latexForm(explanation);
    case TableFormat::Text:
    case TableFormat::Csv:
      break;
  }
  return textForm(explanation);
}

// {"direction": "mealy-to-moore" | "moore-to-mealy",
//  "conversions": [of the entered automaton, of its minimised form]:
//    Mealy to Moore: {"built", "pairs": [{"moore", "state", "output", "source":
//      "entered" | "not-entered" | "no-next-state", "input": the cell's input or null}]}
//    Moore to Mealy: {"built", "marks": [by state], "transitions": [{"state", "input",
//      "next", "output", "mark_of"}]}
//  "minimizations": [of the entered automaton, of the conversion of its minimised form]:
//    {"states", "inputs", "passes": [P0 {"signatures": null, "classes"}, P1 ... {"signatures":
//      [row by state], "classes": [by state]}], "mapping": [new state by old state, 0 removed],
//      "removed": [old states], "removed_classes": [classes of the last pass, in order]}}
std::string explanationJson(const ProcessTrace& trace) {
  const bool toMoore = trace.direction == AutomatonKind::Mealy;
  std::string text = R"({"direction": ")";
  text += toMoore ? "mealy-to-moore" : "moore-to-mealy";
  text += "\",\n \"conversions\": [\n  ";
  for (std::size_t k = 0; k < 2; ++k) {
    if (k > 0) text += ",\n  ";
    text += toMoore ? toMooreJson(trace.toMoore[k]) : toMealyJson(trace.toMealy[k]);
  }
  text += "],\n \"minimizations\": [\n  ";
  for (std::size_t k = 0; k < 2; ++k) {
    if (k > 0) text += ",\n  ";
    text += minimizationJson(trace.minimizations[k]);
  }
  return text + "]}\n";
}

std::string equivalenceJson(const Equivalence& equivalence) {
  const bool differ = equivalence.comparable && !equivalence.equivalent;
  std::string text = "{\"equivalent\": ";
  text += equivalence.equivalent ? "true" : "false";
  text += ", \"comparable\": ";
  text += equivalence.comparable ? "true" : "false";
  text += ", \"word\": " + (differ ? jsonArray(equivalence.word) : std::string("null"));
  text += ", \"outputs\": ";
  text += differ ? "[" + jsonArray(equivalence.outputs[0]) + ", " +
                       jsonArray(equivalence.outputs[1]) + "]"
                 : std::string("null");
  return text + "}\n";
}

std::string wordText(const std::vector<int>& word) {
  std::vector<std::string> symbols;
  symbols.reserve(word.size());
  for (const int symbol : word)
    symbols.push_back(symbol == 0 ? std::string(UndefinedMark) : std::to_string(symbol));
  return joined(symbols, " ");
}

std::string wordText(const std::vector<Number>& word) {
  return wordText(std::vector<int>(word.begin(), word.end()));
}

}  // namespace kviral
