/*
 * Writes automata as JSON by hand in a fixed layout, one table row per line, and reads one
 * automaton back with nlohmann-json, checking every field. The writers chain appendHead,
 * appendTable or appendRow, and close the object; workspaceJson nests each workspace automaton
 * under its CLI name, or null when it is not built. Reading first runs parseJson, whose parser
 * callback and TrackingIterator refuse NUL bytes, repeated keys and deep nesting with a line and
 * column. readAutomatonJson then checks the kind and the counts, and fills a fresh automaton table
 * by table. Every failure is a worded message.
 */
#include "files/automaton_json.h"

#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "files/file_error.h"
#include "translation/translation.h"

namespace kviral {

namespace {

using Json = nlohmann::json;

// ---- Writing ----

void appendRow(std::string& text, int count, const auto& valueOf) {
  // Numbers are taken from index 1 and separated by comma and space; for example, a count of 3
  // gives "[a, b, c]".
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
  // The key is indented two spaces past indent and each row four. Every row but the last gets a
  // comma. The closing bracket ends without a newline, so the caller adds the separator.
  text += indent + "  \"" + std::string(key) + "\": [\n";
  for (int input = 1; input <= shape.inputCount(); ++input) {
    text += indent + "    ";
    appendRow(text, shape.stateCount(), [&](int state) { return valueOf(state, input); });
    text += input < shape.inputCount() ? ",\n" : "\n";
  }
  text += indent + "  ]";
}

// The opening brace gets no indent because in workspaceJson it follows a key on the same line. The
// head ends with ",\n" so a table can follow at once.
void appendHead(std::string& text, const std::string& indent, std::string_view kind,
                const AutomatonShape& shape) {
  text += "{\n";
  text += indent + R"(  "kind": ")" + std::string(kind) + "\",\n";
  text += indent + "  \"states\": " + std::to_string(shape.stateCount()) + ",\n";
  text += indent + "  \"inputs\": " + std::to_string(shape.inputCount()) + ",\n";
  text += indent + "  \"outputs\": " + std::to_string(shape.outputCount()) + ",\n";
}

// The next table comes before the output table.
void appendObject(std::string& text, const std::string& indent, const MealyAutomaton& automaton) {
  appendHead(text, indent, "mealy", automaton);
  appendTable(text, indent, "next", automaton,
              [&](int state, int input) { return automaton.next(state, input); });
  text += ",\n";
  appendTable(text, indent, "output", automaton,
              [&](int state, int input) { return automaton.output(state, input); });
  text += "\n" + indent + "}";
}

// marks is a single row, one number per state, before the next table.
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
  return tr("поле \"%1\"", {key});
}

// The value of key; an error when it is missing.
Result<const Json*> member(const Json& object, std::string_view key) {
  // The search uses the string_view key directly, with no string built.
  const auto found = object.find(key);
  if (found == object.end()) return errorOf(tr("нет поля \"%1\"", {key}));
  return &*found;
}

// An integer low..high; anything else is no number of the range.
std::optional<int> numberIn(const Json& value, int low, int high) {
  // A float such as 1.0 is not an integer and is refused. Non-negative numbers may be held as
  // unsigned, so they are compared as 64-bit values before narrowing; that way 2^40 cannot wrap
  // into range.
  if (!value.is_number_integer()) return std::nullopt;
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(high)) return std::nullopt;
    return static_cast<int>(number) >= low ? std::optional<int>(static_cast<int>(number))
                                           : std::nullopt;
  }
  // Signed values are range-checked as 64-bit before the cast to int.
  const auto number = value.get<std::int64_t>();
  if (number < low || number > high) return std::nullopt;
  return static_cast<int>(number);
}

Result<int> countOf(const Json& object, std::string_view key) {
  const Result<const Json*> value = member(object, key);
  if (!value) return value.error();
  // Counts must lie in 1..MaxTableSize; here an out-of-range count is an error.
  const std::optional<int> count = numberIn(**value, 1, MaxTableSize);
  if (!count) {
    return errorOf(
        tr("%1 должно быть целым числом от 1 до %2", {field(key), std::to_string(MaxTableSize)}));
  }
  return *count;
}

// A row of `length` numbers 0..high; where is how the message names it.
Result<std::vector<int>> rowOf(const Json& value, int length, int high, const std::string& where,
                               std::string_view what) {
  // The array length must equal length exactly, neither shorter nor longer.
  if (!value.is_array() || static_cast<int>(value.size()) != length) {
    return errorOf(tr("%1 должно быть массивом из %2 чисел", {where, std::to_string(length)}));
  }
  std::vector<int> row;
  for (int index = 0; index < length; ++index) {
    // 0 is always allowed. high is the state count for next and the output count for output and
    // marks.
    const std::optional<int> number = numberIn(value[index], 0, high);
    if (!number) {
      return errorOf(tr("%1, число %2: нужен %3 от 0 до %4",
                        {where, std::to_string(index + 1), what, std::to_string(high)}));
    }
    row.push_back(*number);
  }
  return row;
}

// A table of I rows of S numbers 0..high; set(state, input, value).
Result<void> readTable(const Json& object, std::string_view key, const Counts& counts, int high,
                       std::string_view what, const auto& set) {
  // One row per input, each holding one number per state. The first bad row stops the read; rows
  // before it are already set, but the caller then drops the automaton.
  const Result<const Json*> table = member(object, key);
  if (!table) return table.error();
  if (!(*table)->is_array() || static_cast<int>((*table)->size()) != counts.inputs) {
    return errorOf(tr("%1 должно быть массивом из %2 строк (по одной на входной сигнал)",
                      {field(key), std::to_string(counts.inputs)}));
  }
  for (int input = 1; input <= counts.inputs; ++input) {
    const Result<std::vector<int>> row =
        rowOf((**table)[input - 1], counts.states, high,
              tr("%1, строка %2", {field(key), std::to_string(input)}), what);
    if (!row) return row.error();
    for (int state = 1; state <= counts.states; ++state) set(state, input, (*row)[state - 1]);
  }
  return {};
}

// The counts are checked in the order states, inputs, outputs, and the first missing or bad one is
// reported.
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

// A fresh automaton is built here, not the workspace's one as in the text reader. The output pass
// passes back the next state already stored, since setCell sets both at once.
Result<AnyAutomaton> readMealy(const Json& object, const Counts& counts) {
  MealyAutomaton automaton;
  automaton.resize(counts);
  Result<void> read =
      readTable(object, "next", counts, counts.states, tr("номер состояния"),
                [&](int state, int input, int next) { automaton.setCell(state, input, next, 0); });
  if (!read) return read.error();
  read = readTable(object, "output", counts, counts.outputs, tr("номер выходного сигнала"),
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
      rowOf(**marks, counts.states, counts.outputs, field("marks"), tr("номер выходного сигнала"));
  if (!row) return row.error();
  for (int state = 1; state <= counts.states; ++state) automaton.setMark(state, (*row)[state - 1]);
  const Result<void> read =
      readTable(object, "next", counts, counts.states, tr("номер состояния"),
                [&](int state, int input, int next) { automaton.setNext(state, input, next); });
  if (!read) return read.error();
  return AnyAutomaton(std::move(automaton));
}

// The line the first `byte` bytes end on, from 1.
std::string lineOf(std::string_view text, std::size_t byte) {
  const std::string_view before = text.substr(0, std::min(byte, text.size()));
  return tr("строка %1", {std::to_string(std::count(before.begin(), before.end(), '\n') + 1)});
}

// Line and column of the byte at index byte - 1, from 1 as a reader counts.
std::string positionOf(std::string_view text, std::size_t byte) {
  const std::string_view before = text.substr(0, std::min(byte, text.size()));
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column =
      before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
  return tr("%1, столбец %2",
            {lineOf(text, byte), std::to_string(std::max<std::size_t>(column, 1))});
}

// The format nests three levels deep; a deeper text is refused before it is
// built (4 MiB of '[' would take hundreds of megabytes as a document).
constexpr int MaxJsonDepth = 64;

// A char iterator that records the last byte the parser read, so that what
// the parser's callback refuses can name its line.
class TrackingIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  // lastRead points at parseJson's own pointer, which every copy of the iterator updates.
  TrackingIterator(const char* at, const char** lastRead) : m_at(at), m_lastRead(lastRead) {}
  // Each read through operator* records its position, so after an event lastRead is the byte the
  // parser read last.
  reference operator*() const {
    *m_lastRead = m_at;
    return *m_at;
  }
  TrackingIterator& operator++() {
    ++m_at;
    return *this;
  }
  TrackingIterator operator++(int) {
    TrackingIterator before = *this;
    ++m_at;
    return before;
  }
  // Only the positions are compared; the shared pointer plays no part.
  bool operator==(const TrackingIterator& other) const { return m_at == other.m_at; }

 private:
  const char* m_at;
  const char** m_lastRead;
};

// What the callback refuses, already worded.
struct Refused {
  // Thrown from the callback to stop the parse, and caught in parseJson.
  std::string message;
};

// The document of a text, or why it is no JSON this reader takes: besides
// the syntax, a NUL byte (nlohmann-json would end the text there), a key
// repeated in one object (the last would win unseen), nesting deeper than
// MaxJsonDepth and numbers beyond a double.
Result<Json> parseJson(std::string_view text) {
  const std::string invalid = tr("неверный JSON: ");
  // The NUL check runs before parsing. nul + 1 is passed because positionOf takes a byte count.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    return errorOf(invalid + tr("%1: нулевой байт", {positionOf(text, nul + 1)}));
  }
  const char* lastRead = text.data();
  const auto lastByte = [&] { return static_cast<std::size_t>(lastRead - text.data()); };
  // One set of keys per open object, innermost last. Arrays push no set. std::less<> lets the set
  // be searched without building a string.
  std::vector<std::set<std::string, std::less<>>> keys;  // of each open object
  const Json::parser_callback_t check = [&](int depth, Json::parse_event_t event, Json& parsed) {
    using Event = Json::parse_event_t;
    if (event == Event::object_start || event == Event::array_start) {
      // The bracket just read is at level depth + 1.
      if (depth >= MaxJsonDepth) {
        throw Refused{tr("%1: вложенность глубже %2 уровней",
                         {positionOf(text, lastByte() + 1), std::to_string(MaxJsonDepth)})};
      }
      // Only objects get a key set, which matches object_end popping one.
      if (event == Event::object_start) keys.emplace_back();
    } else if (event == Event::object_end) {
      keys.pop_back();
    } else if (event == Event::key) {
      // The key's closing quote is the last byte read.
      const auto& key = parsed.get_ref<const std::string&>();
      // insert fails for a key already in the innermost object, so the repeat is refused rather
      // than silently replacing the value.
      if (!keys.back().insert(key).second) {
        throw Refused{tr("%1: повторяется ключ \"%2\"", {lineOf(text, lastByte()), key})};
      }
    }
    // Returning true keeps every value in the document.
    return true;
  };
  try {
    return Json::parse(TrackingIterator(text.data(), &lastRead),
                       TrackingIterator(text.data() + text.size(), &lastRead), check);
  } catch (const Refused& refused) {
    return errorOf(invalid + refused.message);
  } catch (const Json::parse_error& error) {
    // error.byte gives the position of the syntax fault.
    return errorOf(invalid + positionOf(text, error.byte));
  } catch (const Json::out_of_range&) {
    // A number too large for a double; the last byte read is the one after
    // it at most, so the line counted before that byte is the number's.
    return errorOf(invalid + tr("%1: слишком большое по модулю число", {lineOf(text, lastByte())}));
  }
}

}  // namespace

// The text ends with a newline after the closing brace.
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
  // The automata are visited in Automata order, each under its CLI name, indented two spaces.
  // Every entry but the last is followed by a comma.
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
  const Result<Json> parsed = parseJson(text);
  if (!parsed) return parsed.error();
  const Json& object = *parsed;
  // The top level must be an object.
  if (!object.is_object()) return errorOf(tr("ожидается объект JSON с полем \"kind\""));
  const Result<const Json*> kind = member(object, "kind");
  if (!kind) return kind.error();
  // A kind that is not a string equals neither name, so it gets the same message.
  const bool mealy = **kind == "mealy";
  if (!mealy && **kind != "moore") {
    return errorOf(tr("%1 должно быть \"mealy\" или \"moore\"", {field("kind")}));
  }
  const Result<Counts> counts = countsOf(object);
  if (!counts) return counts.error();
  // The counts are checked before any table, since they set the shape each table must have.
  return mealy ? readMealy(object, *counts) : readMoore(object, *counts);
}

}  // namespace kviral
