#include "files/automaton_json.h"

#include <nlohmann/json.hpp>

#include "files/file_error.h"

namespace kviral {

namespace {

using Json = nlohmann::json;

// ---- Writing ----

void appendRow(std::string& text, int count, const auto& valueOf) {
  text += '[';
  for (int index = 1; index <= count; ++index) {
    if (index > 1) text += ", ";
    text += std::to_string(valueOf(index));
  }
  text += ']';
}

// "key": [ rows... ] with one row a line.
void appendTable(std::string& text, const std::string& indent, std::string_view key,
                 const AutomatonShape& shape, const auto& valueOf) {
  text += indent + "  \"" + std::string(key) + "\": [\n";
  for (int input = 1; input <= shape.inputCount(); ++input) {
    text += indent + "    ";
    appendRow(text, shape.stateCount(), [&](int state) { return valueOf(state, input); });
    text += input < shape.inputCount() ? ",\n" : "\n";
  }
  text += indent + "  ]";
}

void appendHead(std::string& text, const std::string& indent, std::string_view kind,
                const AutomatonShape& shape) {
  text += "{\n";
  text += indent + "  \"kind\": \"" + std::string(kind) + "\",\n";
  text += indent + "  \"states\": " + std::to_string(shape.stateCount()) + ",\n";
  text += indent + "  \"inputs\": " + std::to_string(shape.inputCount()) + ",\n";
  text += indent + "  \"outputs\": " + std::to_string(shape.outputCount()) + ",\n";
}

void appendObject(std::string& text, const std::string& indent, const MealyAutomaton& automaton) {
  appendHead(text, indent, "mealy", automaton);
  appendTable(text, indent, "next", automaton,
              [&](int state, int input) { return automaton.next(state, input); });
  text += ",\n";
  appendTable(text, indent, "output", automaton,
              [&](int state, int input) { return automaton.output(state, input); });
  text += "\n" + indent + "}";
}

void appendObject(std::string& text, const std::string& indent, const MooreAutomaton& automaton) {
  appendHead(text, indent, "moore", automaton);
  text += indent + "  \"marks\": ";
  appendRow(text, automaton.stateCount(), [&](int state) { return automaton.mark(state); });
  text += ",\n";
  appendTable(text, indent, "next", automaton,
              [&](int state, int input) { return automaton.next(state, input); });
  text += "\n" + indent + "}";
}

// ---- Reading ----

std::string field(std::string_view key) {
  return "поле \"" + std::string(key) + "\"";
}

// The value of key; an error when it is missing.
Result<const Json*> member(const Json& object, std::string_view key) {
  const auto found = object.find(key);
  if (found == object.end()) return errorOf("нет поля \"" + std::string(key) + "\"");
  return &*found;
}

// An integer low..high; anything else is no number of the range.
std::optional<int> numberIn(const Json& value, int low, int high) {
  if (!value.is_number_integer()) return std::nullopt;
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(high)) return std::nullopt;
    return static_cast<int>(number) >= low ? std::optional<int>(static_cast<int>(number))
                                           : std::nullopt;
  }
  const auto number = value.get<std::int64_t>();
  if (number < low || number > high) return std::nullopt;
  return static_cast<int>(number);
}

Result<int> countOf(const Json& object, std::string_view key) {
  const Result<const Json*> value = member(object, key);
  if (!value) return value.error();
  const std::optional<int> count = numberIn(**value, 1, MaxTableSize);
  if (!count) {
    return errorOf(field(key) + " должно быть целым числом от 1 до " +
                   std::to_string(MaxTableSize));
  }
  return *count;
}

// A row of `length` numbers 0..high; where is how the message names it.
Result<std::vector<int>> rowOf(const Json& value, int length, int high, const std::string& where,
                               std::string_view what) {
  if (!value.is_array() || static_cast<int>(value.size()) != length) {
    return errorOf(where + " должно быть массивом из " + std::to_string(length) + " чисел");
  }
  std::vector<int> row;
  for (int index = 0; index < length; ++index) {
    const std::optional<int> number = numberIn(value[index], 0, high);
    if (!number) {
      return errorOf(where + ", число " + std::to_string(index + 1) + ": нужен " +
                     std::string(what) + " от 0 до " + std::to_string(high));
    }
    row.push_back(*number);
  }
  return row;
}

// A table of I rows of S numbers 0..high; set(state, input, value).
Result<void> readTable(const Json& object, std::string_view key, const Counts& counts, int high,
                       std::string_view what, const auto& set) {
  const Result<const Json*> table = member(object, key);
  if (!table) return table.error();
  if (!(*table)->is_array() || static_cast<int>((*table)->size()) != counts.inputs) {
    return errorOf(field(key) + " должно быть массивом из " + std::to_string(counts.inputs) +
                   " строк (по одной на входной сигнал)");
  }
  for (int input = 1; input <= counts.inputs; ++input) {
    const Result<std::vector<int>> row =
        rowOf((**table)[input - 1], counts.states, high,
              field(key) + ", строка " + std::to_string(input), what);
    if (!row) return row.error();
    for (int state = 1; state <= counts.states; ++state) set(state, input, (*row)[state - 1]);
  }
  return {};
}

Result<Counts> countsOf(const Json& object) {
  Counts counts;
  for (const auto& [key, count] :
       {std::pair{"states", &counts.states}, std::pair{"inputs", &counts.inputs},
        std::pair{"outputs", &counts.outputs}}) {
    const Result<int> value = countOf(object, key);
    if (!value) return value.error();
    *count = *value;
  }
  return counts;
}

Result<AnyAutomaton> readMealy(const Json& object, const Counts& counts) {
  MealyAutomaton automaton;
  automaton.resize(counts);
  Result<void> read =
      readTable(object, "next", counts, counts.states, "номер состояния",
                [&](int state, int input, int next) { automaton.setCell(state, input, next, 0); });
  if (!read) return read.error();
  read = readTable(object, "output", counts, counts.outputs, "номер выходного сигнала",
                   [&](int state, int input, int output) {
                     automaton.setCell(state, input, automaton.next(state, input), output);
                   });
  if (!read) return read.error();
  return AnyAutomaton(std::move(automaton));
}

Result<AnyAutomaton> readMoore(const Json& object, const Counts& counts) {
  MooreAutomaton automaton;
  automaton.resize(counts);
  const Result<const Json*> marks = member(object, "marks");
  if (!marks) return marks.error();
  const Result<std::vector<int>> row =
      rowOf(**marks, counts.states, counts.outputs, field("marks"), "номер выходного сигнала");
  if (!row) return row.error();
  for (int state = 1; state <= counts.states; ++state) automaton.setMark(state, (*row)[state - 1]);
  const Result<void> read =
      readTable(object, "next", counts, counts.states, "номер состояния",
                [&](int state, int input, int next) { automaton.setNext(state, input, next); });
  if (!read) return read.error();
  return AnyAutomaton(std::move(automaton));
}

// Where the parser stopped, as a reader counts: line and column from 1.
std::string positionOf(std::string_view text, std::size_t byte) {
  const std::string_view before = text.substr(0, std::min(byte, text.size()));
  const std::size_t lineStart = before.rfind('\n');
  const auto line = std::count(before.begin(), before.end(), '\n') + 1;
  const std::size_t column =
      before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
  return "строка " + std::to_string(line) + ", столбец " +
         std::to_string(std::max<std::size_t>(column, 1));
}

}  // namespace

std::string automatonJson(const MealyAutomaton& automaton) {
  std::string text;
  appendObject(text, "", automaton);
  return text + "\n";
}

std::string automatonJson(const MooreAutomaton& automaton) {
  std::string text;
  appendObject(text, "", automaton);
  return text + "\n";
}

std::string workspaceJson(const Workspace& workspace) {
  std::string text = "{\n";
  for (std::size_t index = 0; index < Automata.size(); ++index) {
    const AutomatonInfo& info = Automata[index];
    text += "  \"" + std::string(info.cliName) + "\": ";
    if (workspace.isBuilt(info.id)) {
      workspace.visit(info.id, [&](const auto& automaton) { appendObject(text, "  ", automaton); });
    } else {
      text += "null";
    }
    text += index + 1 < Automata.size() ? ",\n" : "\n";
  }
  return text + "}\n";
}

Result<AnyAutomaton> readAutomatonJson(std::string_view text) {
  Json object;
  try {
    object = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& error) {
    return errorOf("неверный JSON: " + positionOf(text, error.byte));
  }
  if (!object.is_object()) return errorOf("ожидается объект JSON с полем \"kind\"");
  const Result<const Json*> kind = member(object, "kind");
  if (!kind) return kind.error();
  const bool mealy = **kind == "mealy";
  if (!mealy && **kind != "moore") {
    return errorOf(field("kind") + " должно быть \"mealy\" или \"moore\"");
  }
  const Result<Counts> counts = countsOf(object);
  if (!counts) return counts.error();
  return mealy ? readMealy(object, *counts) : readMoore(object, *counts);
}

}  // namespace kviral
