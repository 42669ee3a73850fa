/*
 * Reads KISS2 text in passes: scan strips comments, splits lines into whitespace fields, records
 * the header widths and the reset name, and keeps the transition lines. completeWidths then infers
 * any width the header left out from the first transition line. Each transition line is checked
 * and fed to a MachineBuilder, which numbers states and output vectors on first sight and spreads
 * each input cube over one table entry per covered pattern. build renumbers the states so the
 * reset state is 1 and fills a MealyAutomaton. Writing goes the other way, one line per defined
 * cell with symbols in binary.
 */
#include "files/kiss2.h"

#include <algorithm>
#include <map>
#include <optional>

#include "files/file_error.h"
#include "model/conversion.h"
#include "translation/translation.h"

namespace kviral {

namespace {

// A transition line's number, counted from 1 and kept for messages, and its fields as views into
// the text given to readKiss2, so that text must outlive it.
struct Line {
  int number = 0;
  std::vector<std::string_view> fields;
};

// Splits on runs of space, tab, CR, FF and VT; newlines never get here because scan cuts lines
// first. E.g. " 10  a\tb " gives "10", "a" and "b", and an all-blank text gives no fields.
std::vector<std::string_view> fieldsOf(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t position = 0;
  while (true) {
    position = text.find_first_not_of(" \t\r\f\v", position);
    if (position == std::string_view::npos) break;
    // For the last field find_first_of yields npos, which min clamps to the text's end.
    const std::size_t end = std::min(text.find_first_of(" \t\r\f\v", position), text.size());
    fields.push_back(text.substr(position, end - position));
    position = end;
  }
  return fields;
}

// The prefix that every message about one line starts with, translated.
std::string lineText(int number) {
  return tr("строка %1: ", {std::to_string(number)});
}

Error lineError(int number, const std::string& what) {
  return errorOf(lineText(number) + what);
}

std::string inQuotes(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// A header's count: decimal digits only; large values saturate.
std::optional<int> countOf(std::string_view text) {
  // An empty field is not a count. Each digit step is capped at one billion, so a long digit run
  // cannot overflow: "12345678901" reads as 1000000000.
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min(value * 10 + (c - '0'), 1'000'000'000LL);
  }
  return static_cast<int>(value);
}

// What the header lines said. The widths stay empty until .i or .o is seen. The line numbers point
// messages at the .i and .r lines, and reset is a view into the text like Line's fields.
struct Header {
  std::optional<int> inputBits;
  std::optional<int> outputBits;
  int inputLine = 0;
  std::optional<std::string_view> reset;
  int resetLine = 0;
};

// Splits the machine into its header and its transition lines.
Result<std::vector<Line>> scan(std::string_view text, Header& header) {
  // Lines are counted from 1 including blank and comment lines, so the numbers match the file. The
  // loop runs while start <= size so that a last line without a newline is still read; after it
  // start is size + 1 and the loop ends.
  std::vector<Line> transitions;
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // Everything from '#' on is a comment; with no '#' find gives npos and substr keeps the whole
    // line.
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> fields = fieldsOf(line);
    if (fields.empty()) continue;
    const std::string_view keyword = fields[0];
    // Any line whose first field does not start with '.' is a transition; its form is checked
    // later, once the widths are known.
    if (keyword.front() != '.') {
      transitions.push_back({number, std::move(fields)});
      continue;
    }
    // Lines after .e or .end are never looked at, even malformed ones.
    if (keyword == ".e" || keyword == ".end") break;
    if (keyword == ".r") {
      if (fields.size() != 2) return lineError(number, tr("после .r нужно одно имя состояния"));
      header.reset = fields[1];
      header.resetLine = number;
    } else if (keyword == ".i" || keyword == ".o" || keyword == ".s" || keyword == ".p") {
      // A later .i or .o replaces an earlier one. .s and .p only have to be valid counts and are
      // then dropped. Other '.' keywords fall through and are skipped.
      const std::optional<int> count = fields.size() == 2 ? countOf(fields[1]) : std::nullopt;
      if (!count) return lineError(number, tr("после %1 нужно одно число", {keyword}));
      if (keyword == ".i") {
        header.inputBits = *count;
        header.inputLine = number;
      } else if (keyword == ".o") {
        header.outputBits = *count;
      }
    }
  }
  return transitions;
}

// The names of a transition line's fields, for the message of a line that
// has the wrong number of them.
std::string expectedFields(int inputBits, int outputBits) {
  // Lists the fields in line order, leaving out the input with no input bits and the output with
  // no output bits. E.g. 0 input bits and 2 output bits give three names: state, next state,
  // output.
  std::vector<std::string> names;
  if (inputBits > 0) names.emplace_back(tr("вход"));
  names.emplace_back(tr("состояние"));
  names.emplace_back(tr("следующее состояние"));
  if (outputBits > 0) names.emplace_back(tr("выход"));
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) list += (i > 0 ? ", " : "") + names[i];
  return tr("ожидается переход из %1 полей: %2", {std::to_string(names.size()), list});
}

// Fills in the bit widths a header left out from the first transition line:
// a missing width is that of its field there, which must then be written.
Result<void> completeWidths(Header& header, const std::vector<Line>& transitions) {
  // With both widths given there is nothing to infer; every line is checked later in readKiss2.
  if (header.inputBits && header.outputBits) return {};
  if (transitions.empty()) {
    // With no transition lines, a missing input width becomes 0 and a missing output width 1.
    if (!header.inputBits) header.inputBits = 0;
    if (!header.outputBits) header.outputBits = 1;
    return {};
  }
  const Line& first = transitions.front();
  // A missing width counts as 1 here only to decide whether its field is present. So the first
  // line must carry that field unless the header set its width to 0.
  const int inputBits = header.inputBits.value_or(1);
  const int outputBits = header.outputBits.value_or(1);
  const std::size_t fields = 2 + (inputBits > 0 ? 1 : 0) + (outputBits > 0 ? 1 : 0);
  if (first.fields.size() != fields) {
    return lineError(first.number, expectedFields(inputBits, outputBits));
  }
  if (!header.inputBits) {
    // The input cube is the first field and the output the last, so their lengths give the widths.
    // E.g. a first line "01- a b 10" with no .i or .o gives 3 input bits and 2 output bits.
    header.inputBits = static_cast<int>(first.fields.front().size());
    header.inputLine = first.number;
  }
  if (!header.outputBits) header.outputBits = static_cast<int>(first.fields.back().size());
  return {};
}

// True for a field of exactly bits characters from 0, 1 and -. With 0 bits only the empty view
// passes.
bool isInputCube(std::string_view text, int bits) {
  return static_cast<int>(text.size()) == bits &&
         text.find_first_not_of("01-") == std::string_view::npos;
}

// Whether the pattern (bits, first most significant) lies in the cube.
bool covers(std::string_view cube, int pattern) {
  // Character i of the cube is matched against bit bits-1-i of the pattern. E.g. cube "1-" covers
  // patterns 2 (10) and 3 (11), which are input symbols 3 and 4.
  const int bits = static_cast<int>(cube.size());
  for (int i = 0; i < bits; ++i) {
    const char bit = ((pattern >> (bits - 1 - i)) & 1) != 0 ? '1' : '0';
    if (cube[i] != '-' && cube[i] != bit) return false;
  }
  return true;
}

// Writes pattern as bits binary digits, most significant first, so 5 in 4 bits is "0101"; bits
// above the width are dropped.
std::string patternText(int pattern, int bits) {
  std::string text(bits, '0');
  for (int i = 0; i < bits; ++i) {
    if (((pattern >> (bits - 1 - i)) & 1) != 0) text[i] = '1';
  }
  return text;
}

// What one line said for a pattern and a present state.
struct Entry {
  int next = 0;    // state index + 1; 0 = nothing said yet
  int output = 0;  // output number, 0 = undefined
  // The line that set this entry, named when a later line conflicts with it.
  int line = 0;
};

// Collects a machine line by line: state names and output vectors get indexes on first sight, and
// m_entries holds one Entry per state and input pattern. For each line, state and output must run
// before add, since add indexes m_entries by state index. build comes only after all lines.
class MachineBuilder {
 public:
  explicit MachineBuilder(int inputBits)
      : m_inputBits(inputBits), m_inputs(kiss2InputCount(inputBits)) {}

  // The index of a state, numbered on first sight.
  Result<int> state(std::string_view name, int line) {
    // The check comes before the lookup, so "*" is refused on every line where it appears.
    if (name == "*")
      return lineError(line, tr("состояние \"*\" (любое состояние) не поддерживается"));
    if (const auto found = m_states.find(name); found != m_states.end()) return found->second;
    // The limit is checked only when a new name would be added, so MaxTableSize states fit and
    // only the next new one is an error.
    if (static_cast<int>(m_names.size()) == MaxTableSize) {
      return lineError(
          line, tr("состояний больше %1 (%2)", {std::to_string(MaxTableSize), inQuotes(name)}));
    }
    const int index = static_cast<int>(m_names.size());
    m_names.emplace_back(name);
    // The map keeps its own string as key, and its std::less<> comparison lets find take a
    // string_view without building a string.
    m_states.emplace(m_names.back(), index);
    // Each new state gets a row of m_inputs unset entries.
    m_entries.emplace_back(m_inputs);
    return index;
  }

  // The number of an output vector, numbered on first sight; 0 for all '-'.
  Result<int> output(std::string_view vector, int bits, int line) {
    const bool rightLength = static_cast<int>(vector.size()) == bits;
    // An all-'-' vector of the right width means an undefined output: it takes number 0 and is not
    // entered among the vectors.
    if (rightLength && bits > 0 && vector.find_first_not_of('-') == std::string_view::npos) {
      return 0;
    }
    // A mix of '-' with 0 and 1 at the right width is a don't-care output and gets its own
    // message. Any other bad vector, of wrong length or with other characters, gets the general
    // message below.
    if (rightLength && vector.find('-') != std::string_view::npos &&
        vector.find_first_not_of("01-") == std::string_view::npos) {
      return lineError(line, tr("выход %1: безразличные значения в выходе не поддерживаются",
                                {inQuotes(vector)}));
    }
    if (!rightLength || vector.find_first_not_of("01") != std::string_view::npos) {
      return lineError(line, tr("выход %1 должен состоять из %2 знаков 0 или 1",
                                {inQuotes(vector), std::to_string(bits)}));
    }
    if (const auto found = m_outputs.find(vector); found != m_outputs.end()) return found->second;
    if (static_cast<int>(m_vectors.size()) == MaxTableSize) {
      return lineError(line, tr("выходных векторов больше %1 (%2)",
                                {std::to_string(MaxTableSize), inQuotes(vector)}));
    }
    m_vectors.emplace_back(vector);
    // Numbers start at 1, so m_vectors[number - 1] holds vector number.
    const int number = static_cast<int>(m_vectors.size());
    m_outputs.emplace(m_vectors.back(), number);
    return number;
  }

  Result<void> add(std::string_view cube, int present, int next, int output, int line) {
    // Walks all 2^bits patterns and keeps those the cube covers.
    for (int pattern = 0; pattern < (1 << m_inputBits); ++pattern) {
      if (!covers(cube, pattern)) continue;
      // m_inputs can be below 2^bits. At 8 bits it is MaxTableSize, 255, so a cube covering
      // 11111111 is rejected.
      if (pattern >= m_inputs) {
        return lineError(line, tr("вход %1 покрывает набор %2 — входной символ %3, а входных "
                                  "символов может быть не больше %4",
                                  {inQuotes(cube), patternText(pattern, m_inputBits),
                                   std::to_string(pattern + 1), std::to_string(MaxTableSize)}));
      }
      Entry& entry = m_entries[present][pattern];
      // The first line for this state and pattern fills the entry; next is stored plus one so that
      // 0 stays the unset mark. A later line with the same next state and output passes, so
      // overlapping cubes may agree.
      if (entry.next == 0) {
        entry = {next + 1, output, line};
      } else if (entry.next != next + 1 || entry.output != output) {
        const std::string lines = std::to_string(entry.line);
        const std::string other = std::to_string(line);
        const std::string name = inQuotes(m_names[present]);
        // With no input bits there is one pattern and no input to name.
        if (m_inputBits == 0) {
          return errorOf(
              tr("строки %1 и %2: разные переходы из состояния %3", {lines, other, name}));
        }
        return errorOf(tr("строки %1 и %2: разные переходы из состояния %3 при входе %4",
                          {lines, other, name, patternText(pattern, m_inputBits)}));
      }
    }
    return {};
  }

  // The automaton with the reset state as state 1, the others in order.
  Kiss2Machine build(int reset) const {
    // numberOf maps a builder index to the final state number: reset gets 1 and the rest get 2
    // onward in index order. E.g. states a, b, c with reset b give a 2, b 1, c 3.
    const int states = static_cast<int>(m_names.size());
    std::vector<int> numberOf(states);
    int next = 2;
    for (int index = 0; index < states; ++index) numberOf[index] = index == reset ? 1 : next++;

    Kiss2Machine machine;
    // The automaton is sized for at least one output, even when no vector was seen because every
    // output was undefined.
    machine.automaton.resize({states, m_inputs, std::max(1, static_cast<int>(m_vectors.size()))});
    machine.stateNames.resize(states);
    for (int index = 0; index < states; ++index) {
      machine.stateNames[numberOf[index] - 1] = m_names[index];
      for (int pattern = 0; pattern < m_inputs; ++pattern) {
        const Entry& entry = m_entries[index][pattern];
        // Entries that no line set are left as resize made them.
        if (entry.next == 0) continue;
        machine.automaton.setCell(numberOf[index], pattern + 1, numberOf[entry.next - 1],
                                  entry.output);
      }
    }
    // Vector numbers are kept, so output number k is outputVectors[k - 1].
    machine.outputVectors = m_vectors;
    return machine;
  }

  // True until the first state is seen.
  bool empty() const { return m_names.empty(); }

 private:
  int m_inputBits;
  int m_inputs;
  std::vector<std::string> m_names;  // by index
  std::map<std::string, int, std::less<>> m_states;
  std::vector<std::vector<Entry>> m_entries;  // by state index, then pattern
  std::vector<std::string> m_vectors;         // by output number - 1
  std::map<std::string, int, std::less<>> m_outputs;
};

}  // namespace

// Reading stops at the first fault found and returns only that error, never a partial machine.
Result<Kiss2Machine> readKiss2(std::string_view text) {
  // Editors on some systems start UTF-8 files with a byte order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Header header;
  Result<std::vector<Line>> scanned = scan(text, header);
  if (!scanned) return scanned.error();
  const std::vector<Line>& transitions = *scanned;
  // After this both widths are set, so the dereferences below are valid.
  if (Result<void> widths = completeWidths(header, transitions); !widths) return widths.error();
  const int inputBits = *header.inputBits;
  const int outputBits = *header.outputBits;
  // Checked before building, since MachineBuilder shifts 1 by the input width.
  if (inputBits > MaxKiss2InputBits) {
    return lineError(header.inputLine,
                     tr("%1 входных битов, а их может быть не больше %2: входных символов может "
                        "быть не больше %3",
                        {std::to_string(inputBits), std::to_string(MaxKiss2InputBits),
                         std::to_string(MaxTableSize)}));
  }

  MachineBuilder builder(inputBits);
  // The same field-count rule as in completeWidths, now with the real widths and applied to every
  // line, the first included.
  const std::size_t fieldCount = 2 + (inputBits > 0 ? 1 : 0) + (outputBits > 0 ? 1 : 0);
  for (const Line& line : transitions) {
    if (line.fields.size() != fieldCount) {
      return lineError(line.number, expectedFields(inputBits, outputBits));
    }
    // With no input bits the cube is empty and the present state is field 0.
    const std::string_view cube = inputBits > 0 ? line.fields[0] : std::string_view();
    const std::size_t presentField = inputBits > 0 ? 1 : 0;
    if (!isInputCube(cube, inputBits)) {
      return lineError(line.number, tr("вход %1 должен состоять из %2 знаков 0, 1 или -",
                                       {inQuotes(cube), std::to_string(inputBits)}));
    }
    // The present state goes first, so it is numbered before the next state.
    const Result<int> present = builder.state(line.fields[presentField], line.number);
    if (!present) return present.error();
    const Result<int> next = builder.state(line.fields[presentField + 1], line.number);
    if (!next) return next.error();
    const std::string_view vector = outputBits > 0 ? line.fields.back() : std::string_view();
    const Result<int> output = builder.output(vector, outputBits, line.number);
    if (!output) return output.error();
    if (Result<void> added = builder.add(cube, *present, *next, *output, line.number); !added) {
      return added.error();
    }
  }

  std::optional<Result<int>> reset;
  if (header.reset) {
    reset = builder.state(*header.reset, header.resetLine);
  } else if (!transitions.empty()) {
    reset = builder.state(transitions.front().fields[inputBits > 0 ? 1 : 0], 0);
  }
  // Only an input with neither transition lines nor .r gets here.
  if (!reset) return errorOf(tr("нет ни одного перехода и начального состояния"));
  if (!*reset) return reset->error();
  return builder.build(**reset);
}

// Each symbol is written as its number minus one in binary. E.g. 3 input symbols take 2 bits, and
// input 3 is written 10.
std::string kiss2Text(const MealyAutomaton& automaton) {
  const int inputBits = kiss2BitsFor(automaton.inputCount());
  const int outputBits = kiss2BitsFor(automaton.outputCount());
  std::string lines;
  int lineCount = 0;
  // named[k] marks the states that appear on some line, plus state 1 when the automaton is sized,
  // so .s counts only those; index 0 is never set.
  std::vector<bool> named(static_cast<std::size_t>(automaton.stateCount()) + 1);
  if (automaton.isSized()) named[1] = true;  // the reset state
  for (int input = 1; input <= automaton.inputCount(); ++input) {
    for (int state = 1; state <= automaton.stateCount(); ++state) {
      const MealyCell cell = automaton.cell(state, input);
      // A cell with neither a next state nor an output gets no line.
      if (cell.next == 0 && cell.output == 0) continue;
      // An undefined next state stays, as the word reading does.
      const int next = cell.next != 0 ? cell.next : state;
      named[state] = named[next] = true;
      lines += patternText(input - 1, inputBits) + " s" + std::to_string(state) + " s" +
               std::to_string(next) + " " +
               (cell.output != 0 ? patternText(cell.output - 1, outputBits)
                                 : std::string(outputBits, '-')) +
               "\n";
      ++lineCount;
    }
  }
  // The header is built after the lines so that .s and .p can hold their counts; .r is always s1.
  std::string text = ".i " + std::to_string(inputBits) + "\n.o " + std::to_string(outputBits) +
                     "\n.s " + std::to_string(std::count(named.begin(), named.end(), true)) +
                     "\n.p " + std::to_string(lineCount) + "\n.r s1\n";
  return text + lines + ".e\n";
}

std::string kiss2Text(const MooreAutomaton& automaton) {
  // When the conversion gives no automaton, an empty Mealy automaton is written instead.
  return kiss2Text(mooreToMealy(automaton).value_or(MealyAutomaton{}));
}

}  // namespace kviral
