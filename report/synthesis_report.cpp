#include "report/synthesis_report.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "report/hdl.h"
#include "report/karnaugh_map.h"
#include "translation/translation.h"

namespace kviral {

namespace {

std::string tritText(Trit trit) {
  switch (trit) {
    case Trit::Zero:
      return "0";
    case Trit::One:
      return "1";
    case Trit::DontCare:
      return std::string(UndefinedMark);
  }
  return {};
}

std::string outputBits(int output, int width) {
  return output == 0 ? std::string(static_cast<std::size_t>(width), '-')
                     : bitPattern(static_cast<std::uint64_t>(output - 1), width);
}

std::string kindText(const ExcitationTable& table) {
  return table.kind == AutomatonKind::Mealy ? tr("Мили") : tr("Мура");
}

}  // namespace

std::string encodingTitle(EncodingKind kind) {
  switch (kind) {
    case EncodingKind::Binary:
      return tr("двоичный код");
    case EncodingKind::Gray:
      return tr("код Грея");
    case EncodingKind::OneHot:
      return tr("унитарный код (one-hot)");
    case EncodingKind::Johnson:
      return tr("код Джонсона");
    case EncodingKind::Custom:
      break;
  }
  return tr("коды из файла");
}

std::string flipFlopTitle(FlipFlop flipFlop) {
  std::string name(flipFlopName(flipFlop));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tr("%1-триггеры", {name});
}

TextTable encodingTable(const Synthesis& synthesis) {
  const StateEncoding& encoding = synthesis.table.encoding;
  TextTable table;
  table.caption = tr("Кодирование состояний: %1, разрядов: %2",
                     {encodingTitle(encoding.kind), std::to_string(encoding.width)});
  table.rows.push_back({tr("Состояние"), tr("Код")});
  for (int state = 1; state <= static_cast<int>(encoding.codes.size()); ++state)
    table.rows.push_back({std::to_string(state), codeText(encoding.code(state), encoding.width)});
  return table;
}

TextTable excitationRowsTable(const Synthesis& synthesis) {
  const ExcitationTable& source = synthesis.table;
  const int width = source.encoding.width;
  const FlipFlop flipFlop = source.options.flipFlop;
  const int inputs = flipFlopInputCount(flipFlop);
  TextTable table;
  table.caption =
      tr("Таблица возбуждения (автомат %1, %2)", {kindText(source), flipFlopTitle(flipFlop)});
  std::vector<std::string> header{tr("Состояние"), tr("Вход"), "q", "x", tr("Переход"), "q'"};
  for (int bit = width - 1; bit >= 0; --bit) {
    for (int k = 0; k < inputs; ++k)
      header.push_back(std::string(flipFlopInputName(flipFlop, k)) + std::to_string(bit));
  }
  header.emplace_back("y");
  table.rows.push_back(std::move(header));
  for (const ExcitationRow& row : source.rows) {
    std::vector<std::string> cells{
        std::to_string(row.state),
        std::to_string(row.input),
        codeText(row.present, width),
        bitPattern(static_cast<std::uint64_t>(row.input - 1), source.inputWidth),
        row.nextState != 0 ? std::to_string(row.nextState) : std::string(UndefinedMark),
        row.next ? codeText(*row.next, width) : std::string(static_cast<std::size_t>(width), '-')};
    for (int bit = width - 1; bit >= 0; --bit) {
      for (int k = 0; k < inputs; ++k)
        cells.push_back(tritText(
            row.excitation[static_cast<std::size_t>(bit) * static_cast<std::size_t>(inputs) +
                           static_cast<std::size_t>(k)]));
    }
    cells.push_back(outputBits(row.output, source.outputWidth));
    table.rows.push_back(std::move(cells));
  }
  return table;
}

std::string equationText(const Equation& equation, int inputWidth) {
  // The textbook form needs no brackets: · binds tighter than +.
  return sumOfProducts(equation, inputWidth, {"·", " + ", "1", "0", "", "", "", "'", false});
}

TextTable equationsTable(const Synthesis& synthesis) {
  TextTable table;
  table.caption =
      tr("Уравнения: произведений %1, литералов %2%3",
         {std::to_string(synthesis.products()), std::to_string(synthesis.literals()),
          std::string(synthesis.isExact() ? "" : tr(" (минимальность доказана не для всех)"))});
  table.rows.push_back(
      {tr("Сигнал"), tr("Уравнение"), tr("Произведений"), tr("Литералов"), tr("Минимум")});
  for (const auto* list : {&synthesis.stateEquations, &synthesis.outputEquations}) {
    for (const Equation& equation : *list) {
      table.rows.push_back({equation.name, equationText(equation, synthesis.table.inputWidth),
                            std::to_string(equation.cover.products()),
                            std::to_string(equation.cover.literals()),
                            equation.cover.exact ? tr("доказан") : tr("не доказан")});
    }
  }
  return table;
}

std::string synthesisText(const Synthesis& synthesis, TableFormat format) {
  std::vector<TextTable> tables{encodingTable(synthesis), excitationRowsTable(synthesis),
                                equationsTable(synthesis)};
  std::vector<const Equation*> equations;
  for (const auto* list : {&synthesis.stateEquations, &synthesis.outputEquations}) {
    for (const Equation& equation : *list) equations.push_back(&equation);
  }
  const int inputWidth = synthesis.table.inputWidth;
  // HTML and LaTeX draw the maps with their groups outlined; Markdown and
  // CSV have tables only; on a terminal the equations say enough.
  if (format == TableFormat::Html || format == TableFormat::Latex) {
    const bool html = format == TableFormat::Html;
    std::string maps;
    for (const Equation* equation : equations) {
      const auto picture = mapPicture(*equation, inputWidth);
      if (!picture) continue;
      if (!html) {
        maps += "\n" + karnaughTikz(*picture);
        continue;
      }
      maps += "<figure>\n" + karnaughSvg(*picture) + "<figcaption>" +
              escapeHtml(tr("Карта Карно %1", {picture->name}));
      for (std::size_t g = 0; g < picture->groups.size(); ++g) {
        maps += std::string(g == 0 ? ": " : ", ") +
                "<span style=\"color:" + std::string(mapGroupColour(g)) + "\">" +
                escapeHtml(picture->groups[g].product) + "</span>";
      }
      maps += "</figcaption>\n</figure>\n";
    }
    const std::string text = formatTables(tables, format, tr("Синтез автомата"));
    if (html) {
      const std::size_t end = text.rfind("</body>");
      return text.substr(0, end) + maps + text.substr(end);
    }
    return std::string(tr("% Для карт Карно нужен \\usepackage{tikz}")) + "\n" + text + maps;
  }
  if (format != TableFormat::Text) {
    for (const Equation* equation : equations) {
      if (auto map = karnaughMap(*equation, inputWidth)) tables.push_back(std::move(*map));
    }
  }
  return formatTables(tables, format, tr("Синтез автомата"));
}

std::string synthesisJson(const Synthesis& synthesis) {
  const ExcitationTable& table = synthesis.table;
  nlohmann::ordered_json json;
  json["kind"] = table.kind == AutomatonKind::Mealy ? "mealy" : "moore";
  json["encoding"] = encodingKindName(table.encoding.kind);
  json["flip_flop"] = flipFlopName(table.options.flipFlop);
  json["dont_care"] = table.options.dontCare;
  json["state_width"] = table.encoding.width;
  json["input_width"] = table.inputWidth;
  json["output_width"] = table.outputWidth;
  nlohmann::ordered_json codes = nlohmann::ordered_json::array();
  for (std::uint64_t code : table.encoding.codes)
    codes.push_back(codeText(code, table.encoding.width));
  json["codes"] = std::move(codes);
  const int inputs = flipFlopInputCount(table.options.flipFlop);
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const ExcitationRow& row : table.rows) {
    nlohmann::ordered_json item;
    item["state"] = row.state;
    item["input"] = row.input;
    item["next"] = row.nextState != 0 ? nlohmann::ordered_json(row.nextState)
                                      : nlohmann::ordered_json(nullptr);
    item["next_code"] = row.next ? nlohmann::ordered_json(codeText(*row.next, table.encoding.width))
                                 : nlohmann::ordered_json(nullptr);
    // The flip-flop inputs by name, "-" for a don't care.
    nlohmann::ordered_json excitation = nlohmann::ordered_json::object();
    for (int bit = table.encoding.width - 1; bit >= 0; --bit) {
      for (int k = 0; k < inputs; ++k) {
        excitation[std::string(flipFlopInputName(table.options.flipFlop, k)) +
                   std::to_string(bit)] =
            tritText(
                row.excitation[static_cast<std::size_t>(bit) * static_cast<std::size_t>(inputs) +
                               static_cast<std::size_t>(k)]);
      }
    }
    item["excitation"] = std::move(excitation);
    item["y"] = outputBits(row.output, table.outputWidth);
    rows.push_back(std::move(item));
  }
  json["rows"] = std::move(rows);
  nlohmann::ordered_json equations = nlohmann::ordered_json::array();
  for (const auto* list : {&synthesis.stateEquations, &synthesis.outputEquations}) {
    for (const Equation& equation : *list) {
      nlohmann::ordered_json item;
      item["signal"] = equation.name;
      item["sum_of_products"] = equationText(equation, table.inputWidth);
      item["products"] = equation.cover.products();
      item["literals"] = equation.cover.literals();
      item["exact"] = equation.cover.exact;
      equations.push_back(std::move(item));
    }
  }
  json["equations"] = std::move(equations);
  json["products"] = synthesis.products();
  json["literals"] = synthesis.literals();
  return json.dump(2) + "\n";
}

}  // namespace kviral
