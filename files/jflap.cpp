/*
 * Reads and writes JFLAP automaton files, using pugixml for the XML. readJflap parses the text and
 * checks <structure> and <type>. readStates and readTransitions then check each element and stop
 * at the first fault. After that the states are renumbered with the initial one first, symbols are
 * numbered as they first appear through Numbering, and a Moore or Mealy table is filled. Writing
 * goes the other way: jflapText gathers one Step per defined cell, orderedForReading reorders the
 * steps so a later read numbers the symbols the same way, and documentText names symbols with
 * symbolNames, places states with placesOf and collects the XML through StringWriter.
 */
#include "files/jflap.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <map>
#include <numbers>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "files/file_error.h"
#include "translation/translation.h"

namespace kviral {

namespace {

// A symbol is a character: one code point of the UTF-8 text.
std::size_t symbolCount(std::string_view text) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). For example, "é" is the
  // two bytes C3 A9, and only C3 is counted, so the count is 1; "ab" counts 2.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// A blank or control character: XML keeps no such text as it is (a file
// written would read back without it), and no table could show it.
bool isBlankSymbol(std::string_view symbol) {
  // Only a one-byte symbol can be blank, so an empty string is not blank. This lets empty outputs
  // through as undefined ones.
  return symbol.size() == 1 && (static_cast<unsigned char>(symbol[0]) <= 0x20 || symbol[0] == 0x7F);
}

// Text that is empty or all whitespace gives an empty view; "  12 \n" gives "12".
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The whole trimmed text must be one finite number. "12px" leaves text after the number, and inf
// or nan fail isfinite, so both give nothing; empty text fails from_chars.
std::optional<double> numberIn(std::string_view text) {
  text = trimmed(text);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// pugixml statuses not listed here, such as I/O or memory failures, fall to the general message.
std::string xmlErrorText(pugi::xml_parse_status status) {
  switch (status) {
    case pugi::status_no_document_element:
      return tr("нет ни одного элемента");
    case pugi::status_unrecognized_tag:
      return tr("непонятный тег");
    case pugi::status_bad_pi:
      return tr("неверное объявление или инструкция <?...?>");
    case pugi::status_bad_comment:
      return tr("неверный комментарий");
    case pugi::status_bad_cdata:
      return tr("неверный раздел CDATA");
    case pugi::status_bad_doctype:
      return tr("неверное объявление типа документа");
    case pugi::status_bad_pcdata:
      return tr("неверный текст");
    case pugi::status_bad_start_element:
      return tr("неверный открывающий тег");
    case pugi::status_bad_attribute:
      return tr("неверный атрибут");
    case pugi::status_bad_end_element:
      return tr("неверный закрывающий тег");
    case pugi::status_end_element_mismatch:
      return tr("закрывающий тег не того элемента, что открыт");
    default:
      return tr("текст не разобран");
  }
}

std::string lineOf(std::string_view text, std::ptrdiff_t offset) {
  const std::string_view before = text.substr(
      0, std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)), text.size()));
  return tr("строка %1", {std::to_string(std::count(before.begin(), before.end(), '\n') + 1)});
}

// Names numbered in the order they are first met.
class Numbering {
 public:
  // A name met for the first time gets the next number, starting at 1; a repeated name keeps its
  // number. "a", "b", "a" give 1, 2, 1, and names() holds {"a", "b"}.
  int numberOf(const std::string& name) {
    const auto [found, added] = m_numbers.try_emplace(name, static_cast<int>(m_names.size()) + 1);
    if (added) m_names.push_back(name);
    return found->second;
  }
  const std::vector<std::string>& names() const { return m_names; }

 private:
  std::map<std::string, int> m_numbers;
  // m_names[i] is the name numbered i + 1.
  std::vector<std::string> m_names;
};

// place stays empty unless both <x> and <y> hold numbers; output is filled only for Moore files.
struct FileState {
  std::string id;
  std::string name;
  std::optional<StatePlace> place;
  bool initial = false;
  std::string output;
};

struct FileTransition {
  std::size_t from = 0;  // into the states read
  std::size_t to = 0;
  std::string read;
  std::string out;
  std::string shown;  // "из q0 в q1 по «a»"
};

// The states in the file's order, each id once.
Result<std::vector<FileState>> readStates(const pugi::xml_node& automaton, bool moore) {
  std::vector<FileState> states;
  std::set<std::string> ids;
  for (const pugi::xml_node node : automaton.children("state")) {
    FileState state;
    // The id is trimmed but the name is not, so " 1" and "1" count as the same id at the duplicate
    // check.
    state.id = std::string(trimmed(node.attribute("id").value()));
    state.name = node.attribute("name").value();
    if (state.id.empty()) return errorOf(tr("у состояния «%1» нет id", {state.name}));
    // Unnamed, JFLAP shows a state as q and its id.
    if (state.name.empty()) state.name = "q" + state.id;
    if (!ids.insert(state.id).second) return errorOf(tr("два состояния с id «%1»", {state.id}));
    const std::optional<double> x = numberIn(node.child_value("x"));
    const std::optional<double> y = numberIn(node.child_value("y"));
    if (x && y) state.place = StatePlace{*x, *y};
    // Only the presence of <initial> counts; its content is ignored.
    state.initial = static_cast<bool>(node.child("initial"));
    if (moore) {
      state.output = node.child_value("output");
      // An empty output is allowed and later becomes an undefined mark.
      if (symbolCount(state.output) > 1)
        return errorOf(
            tr("состояние %1 выдаёт «%2» — несколько символов, а автомат Мура выдаёт в состоянии "
               "один символ",
               {state.name, state.output}));
      if (isBlankSymbol(state.output))
        return errorOf(tr("состояние %1 выдаёт пробел или управляющий символ", {state.name}));
    }
    states.push_back(std::move(state));
  }
  // The count limit is checked after the loop, so a fault in a single state is reported before a
  // state count above MaxTableSize.
  if (states.size() > static_cast<std::size_t>(MaxTableSize))
    return errorOf(tr("состояний %1, а их может быть не больше %2",
                      {std::to_string(states.size()), std::to_string(MaxTableSize)}));
  return states;
}

Result<std::vector<FileTransition>> readTransitions(const pugi::xml_node& automaton,
                                                    const std::vector<FileState>& states,
                                                    bool moore) {
  std::map<std::string, std::size_t> indexOf;
  // The ids are unique after readStates, so each id maps to exactly one index.
  for (std::size_t i = 0; i < states.size(); ++i) indexOf[states[i].id] = i;
  std::vector<FileTransition> transitions;
  // (from, symbol) -> the transition already read there
  std::map<std::pair<std::size_t, std::string>, std::size_t> leaving;
  for (const pugi::xml_node node : automaton.children("transition")) {
    const std::string from(trimmed(node.child_value("from")));
    const std::string to(trimmed(node.child_value("to")));
    FileTransition transition;
    transition.read = node.child_value("read");
    transition.out = node.child_value("transout");
    const auto fromFound = indexOf.find(from);
    const auto toFound = indexOf.find(to);
    // The description is built before the states are checked, so a transition to an unknown id can
    // still be named by its raw "id=…".
    transition.shown =
        tr("из %1 в %2 по «%3»",
           {fromFound != indexOf.end() ? states[fromFound->second].name : "id=" + from,
            toFound != indexOf.end() ? states[toFound->second].name : "id=" + to, transition.read});
    // When both ends are unknown, the from id is the one reported.
    if (fromFound == indexOf.end() || toFound == indexOf.end())
      return errorOf(tr("переход %1: нет состояния с id «%2»",
                        {transition.shown, fromFound == indexOf.end() ? from : to}));
    transition.from = fromFound->second;
    transition.to = toFound->second;
    if (transition.read.empty())
      return errorOf(
          tr("переход %1 ничего не читает (пустой переход, λ), а каждый шаг автомата читает один "
             "входной символ",
             {transition.shown}));
    if (symbolCount(transition.read) > 1)
      return errorOf(tr("переход %1 читает несколько символов сразу, а шаг автомата читает один",
                        {transition.shown}));
    if (isBlankSymbol(transition.read))
      return errorOf(tr("переход %1 читает пробел или управляющий символ", {transition.shown}));
    // An empty <transout> is not blank and means an undefined output.
    if (isBlankSymbol(transition.out))
      return errorOf(tr("переход %1 выдаёт пробел или управляющий символ", {transition.shown}));
    // For Moore, the outputs belong to the states, so a transition's own output is only compared
    // below.
    if (!moore && symbolCount(transition.out) > 1)
      return errorOf(
          tr("переход %1 выдаёт «%2» — несколько символов, а шаг автомата Мили выдаёт один",
             {transition.shown, transition.out}));
    // A transition's output may be left empty. If it is given, it must equal the <output> of the
    // target state: a target with "x" and a transout of "y" is refused.
    if (moore && !transition.out.empty() && transition.out != states[transition.to].output)
      return errorOf(tr("переход %1 выдаёт «%2», а состояние %3, в которое он ведёт, — «%4»",
                        {transition.shown, transition.out, states[transition.to].name,
                         states[transition.to].output}));
    // The key (from state, read symbol) records the first transition for that pair. A second
    // transition on the same pair is refused and both targets are named, even when they are the
    // same state.
    const auto [before, added] =
        leaving.try_emplace({transition.from, transition.read}, transitions.size());
    if (!added)
      return errorOf(
          tr("из состояния %1 два перехода по «%2»: в %3 и в %4 — автомат недетерминирован",
             {states[transition.from].name, transition.read,
              states[transitions[before->second].to].name, states[transition.to].name}));
    transitions.push_back(std::move(transition));
  }
  return transitions;
}

// what arrives untranslated, marked by trNoop at the caller, and is translated here.
Error tooMany(const char* what, std::size_t count) {
  return errorOf(tr("%1 %2, а их может быть не больше %3",
                    {tr(what), std::to_string(count), std::to_string(MaxTableSize)}));
}

}  // namespace

Result<JflapMachine> readJflap(std::string_view text) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  // This status has no useful offset, so no line is given.
  if (parsed.status == pugi::status_no_document_element)
    return errorOf(tr("неверный XML: %1", {xmlErrorText(parsed.status)}));
  if (!parsed)
    return errorOf(
        tr("неверный XML: %1: %2", {lineOf(text, parsed.offset), xmlErrorText(parsed.status)}));
  const pugi::xml_node structure = document.child("structure");
  if (!structure) return errorOf(tr("это не файл JFLAP: в нём нет элемента <structure>"));
  const std::string type(trimmed(structure.child_value("type")));
  // JFLAP 8's own layout names the type in an attribute; it reads JFLAP 7's
  // files too, and those are what is read here.
  if (type.empty() && structure.attribute("type"))
    return errorOf(
        tr("файл в собственной разметке JFLAP 8 (<structure type=\"%1\">) не читается; читаются "
           "файлы JFLAP 7, которые понимает и JFLAP 8",
           {structure.attribute("type").value()}));
  if (type.empty()) return errorOf(tr("в файле JFLAP не указан тип автомата (<type>)"));
  if (type != "mealy" && type != "moore")
    return errorOf(
        tr("файл JFLAP с автоматом типа «%1», а читаются только автоматы Мили (mealy) и Мура "
           "(moore)",
           {type}));
  const bool moore = type == "moore";
  // The states and transitions are under <automaton> when it exists, otherwise directly under
  // <structure>.
  const pugi::xml_node automaton =
      structure.child("automaton") ? structure.child("automaton") : structure;

  Result<std::vector<FileState>> states = readStates(automaton, moore);
  if (!states) return states.error();
  // Puts the initial state first and the others in file order. numberOf[i] is then the 1-based
  // number of the state read at i. For example, with file order A, B, C and C initial, order is
  // [2, 0, 1] and numberOf is [2, 3, 1].
  std::vector<std::size_t> order;  // indices into states by number - 1
  for (std::size_t i = 0; i < states->size(); ++i) {
    if (!(*states)[i].initial) continue;
    if (!order.empty())
      return errorOf(tr("два начальных состояния: %1 и %2",
                        {(*states)[order.front()].name, (*states)[i].name}));
    order.push_back(i);
  }
  // This check also refuses a file with no states, so counts.states is at least 1 below.
  if (order.empty()) return errorOf(tr("нет начального состояния (<initial/>)"));
  for (std::size_t i = 0; i < states->size(); ++i)
    if (i != order.front()) order.push_back(i);
  std::vector<int> numberOf(states->size());
  for (std::size_t n = 0; n < order.size(); ++n) numberOf[order[n]] = static_cast<int>(n) + 1;

  Result<std::vector<FileTransition>> transitions = readTransitions(automaton, *states, moore);
  if (!transitions) return transitions.error();

  Numbering inputs;
  Numbering outputs;
  // Moore outputs are numbered by state number before any transition is read, so the output of the
  // first-numbered state that has one gets 1.
  if (moore) {
    for (const std::size_t i : order)
      if (!(*states)[i].output.empty()) outputs.numberOf((*states)[i].output);
  }
  // Inputs, and Mealy outputs, are numbered in the file order of the transitions.
  for (const FileTransition& transition : *transitions) {
    inputs.numberOf(transition.read);
    if (!moore && !transition.out.empty()) outputs.numberOf(transition.out);
  }
  if (inputs.names().size() > static_cast<std::size_t>(MaxTableSize))
    return tooMany(trNoop("входных символов"), inputs.names().size());
  if (outputs.names().size() > static_cast<std::size_t>(MaxTableSize))
    return tooMany(trNoop("выходных символов"), outputs.names().size());

  // There is at least one input and one output column, even when no transition or output exists.
  const Counts counts{static_cast<int>(states->size()),
                      std::max(1, static_cast<int>(inputs.names().size())),
                      std::max(1, static_cast<int>(outputs.names().size()))};
  JflapMachine machine;
  machine.extras.inputs = inputs.names();
  machine.extras.outputs = outputs.names();
  machine.extras.statesOf = moore ? AutomatonKind::Moore : AutomatonKind::Mealy;
  // The extras are kept in state-number order, so index number - 1 belongs to each state.
  for (const std::size_t i : order) {
    machine.extras.stateNames.push_back((*states)[i].name);
    machine.extras.places.push_back((*states)[i].place);
  }
  if (moore) {
    MooreAutomaton read;
    read.resize(counts);
    // Every output named here was numbered above, so numberOf only looks up its existing number.
    for (std::size_t i = 0; i < states->size(); ++i) {
      if (!(*states)[i].output.empty())
        read.setMark(numberOf[i], outputs.numberOf((*states)[i].output));
    }
    for (const FileTransition& t : *transitions)
      read.setNext(numberOf[t.from], inputs.numberOf(t.read), numberOf[t.to]);
    machine.automaton = std::move(read);
  } else {
    MealyAutomaton read;
    read.resize(counts);
    for (const FileTransition& t : *transitions) {
      // Output 0 stands for an undefined output, from an empty <transout>.
      read.setCell(numberOf[t.from], inputs.numberOf(t.read), numberOf[t.to],
                   t.out.empty() ? 0 : outputs.numberOf(t.out));
    }
    machine.automaton = std::move(read);
  }
  return machine;
}

namespace {

// Writes at most three bytes, so it handles only code points below 0x10000. For example, 0x100
// becomes C4 80.
void appendUtf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The one-character names offered in turn: 1..9, a..z, A..Z, 0, then
// letters of Latin Extended-A and -B, more than MaxTableSize in all.
std::string offeredName(int index) {
  // The string holds 62 characters: index 0 gives "1", 9 gives "a", 61 gives "0", and 62 gives
  // U+0100.
  static constexpr std::string_view Ascii =
      "123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0";
  std::string name;
  if (index < static_cast<int>(Ascii.size()))
    name += Ascii[static_cast<std::size_t>(index)];
  else
    appendUtf8(name, static_cast<char32_t>(0x100 + index - static_cast<int>(Ascii.size())));
  return name;
}

// count names: those kept, then free offered ones.
std::vector<std::string> symbolNames(int count, const std::vector<std::string>& kept) {
  std::vector<std::string> names(static_cast<std::size_t>(count));
  std::set<std::string> taken;
  for (std::size_t i = 0; i < names.size() && i < kept.size(); ++i) {
    if (!kept[i].empty() && taken.insert(kept[i]).second) names[i] = kept[i];
  }
  int offered = 0;
  for (std::string& name : names) {
    while (name.empty()) {
      std::string candidate = offeredName(offered++);
      if (taken.insert(candidate).second) name = std::move(candidate);
    }
  }
  return names;
}

// from and to are state numbers and input is an input number, all from 1.
struct Step {
  int from = 0;
  int to = 0;
  int input = 0;
  int output = 0;  // 0: none
};

// Puts first, in turn, a step bringing in each input and output by its
// number where the steps allow it, so that the reader, numbering symbols as
// they first appear, numbers them as the automaton does. At each point a
// step bringing in one symbol is taken before one bringing in two: with
// what is known growing, the steps that can come next only grow, so this
// finds an order whenever there is one.
std::vector<Step> orderedForReading(const std::vector<Step>& steps, int inputs, int outputs) {
  // input and output in the loop count the symbols already brought in. A step can bring in input n
  // alone if its output is already known, or is 0. Example: steps (1,2), (2,1), (1,1) with two
  // inputs and two outputs. Neither symbol can come alone at first, so the pair (1,1) is taken.
  // Then (2,1) brings in input 2, and (1,2) brings in output 2.
  constexpr int None = INT_MAX;
  const auto slots = [](int count) { return static_cast<std::size_t>(count) + 2; };
  // By input: the least output of its steps and that step; by output, the
  // least input.
  std::vector<int> leastOutput(slots(inputs), None);
  std::vector<int> leastOutputStep(slots(inputs), -1);
  std::vector<int> leastInput(slots(outputs), None);
  std::vector<int> leastInputStep(slots(outputs), -1);
  // Holds the first step for each (input, output) pair, used when both symbols must come in
  // together.
  std::map<std::pair<int, int>, int> pairStep;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    const auto index = static_cast<int>(i);
    auto& outputSeen = leastOutput[static_cast<std::size_t>(step.input)];
    if (step.output < outputSeen) {
      outputSeen = step.output;
      leastOutputStep[static_cast<std::size_t>(step.input)] = index;
    }
    if (step.output != 0) {
      auto& inputSeen = leastInput[static_cast<std::size_t>(step.output)];
      if (step.input < inputSeen) {
        inputSeen = step.input;
        leastInputStep[static_cast<std::size_t>(step.output)] = index;
      }
    }
    pairStep.try_emplace({step.input, step.output}, index);
  }
  // taken marks the steps already placed, so the rest can be appended afterwards without repeats.
  std::vector<bool> taken(steps.size());
  std::vector<Step> ordered;
  const auto take = [&](int index) {
    taken[static_cast<std::size_t>(index)] = true;
    ordered.push_back(steps[static_cast<std::size_t>(index)]);
  };
  int input = 0;
  int output = 0;
  while (input < inputs || output < outputs) {
    const std::size_t nextInput = static_cast<std::size_t>(input) + 1;
    const std::size_t nextOutput = static_cast<std::size_t>(output) + 1;
    if (input < inputs && leastOutput[nextInput] <= output) {
      take(leastOutputStep[nextInput]);
      ++input;
    } else if (output < outputs && leastInput[nextOutput] <= input) {
      take(leastInputStep[nextOutput]);
      ++output;
    } else if (const auto both = pairStep.find({input + 1, output + 1});
               input < inputs && output < outputs && both != pairStep.end()) {
      take(both->second);
      ++input;
      ++output;
    } else {
      break;  // a symbol no step uses: the rest keep their order
    }
  }
  // The steps not taken follow in their original order.
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (!taken[i]) ordered.push_back(steps[i]);
  return ordered;
}

// to_chars gives the shortest text that reads back as the same value. A whole number gets ".0"
// added, so 150 becomes "150.0"; "1e+20" already has an e and is left alone.
std::string coordinate(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, error == std::errc() ? end : buffer);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

// The kept places, and the states without one on a circle beside them.
std::vector<StatePlace> placesOf(int states, const FileExtras& extras) {
  std::vector<StatePlace> places(static_cast<std::size_t>(states));
  std::vector<std::size_t> free;
  double right = 0;
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (i < extras.places.size() && extras.places[i]) {
      places[i] = *extras.places[i];
      right = std::max(right, places[i].x);
    } else {
      free.push_back(i);
    }
  }
  // About 80 points of the circle per state, as JFLAP draws them apart.
  const double radius =
      std::max(100.0, 80.0 * static_cast<double>(free.size()) / 2 / std::numbers::pi);
  const double centerX = (right > 0 ? right + 100 : 50) + radius;
  const double centerY = 50 + radius;
  for (std::size_t k = 0; k < free.size(); ++k) {
    const double angle =
        2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(free.size());
    places[free[k]] = {std::round(centerX - radius * std::cos(angle)),
                       std::round(centerY - radius * std::sin(angle))};
  }
  return places;
}

// pugixml may call write several times while saving; each call appends to text.
class StringWriter : public pugi::xml_writer {
 public:
  void write(const void* data, std::size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
  std::string text;
};

// An empty text leaves the element empty: <transout />, as JFLAP writes it.
void setText(pugi::xml_node node, const std::string& text) {
  if (!text.empty()) node.text().set(text.c_str());
}

// marks: each state's output (Moore), empty for Mealy.
std::string documentText(const AutomatonShape& automaton, bool moore,
                         const std::vector<Number>& marks, const std::vector<Step>& steps,
                         const FileExtras& extras) {
  // Names are indexed by symbol number - 1.
  const std::vector<std::string> inputs = symbolNames(automaton.inputCount(), extras.inputs);
  const std::vector<std::string> outputs = symbolNames(automaton.outputCount(), extras.outputs);
  const std::vector<StatePlace> places = placesOf(automaton.stateCount(), extras);
  // Output 0 gives an empty name, which setText writes as an empty element.
  const auto outputName = [&outputs](int output) {
    return output == 0 ? std::string() : outputs[static_cast<std::size_t>(output - 1)];
  };

  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  declaration.append_attribute("standalone") = "no";
  pugi::xml_node structure = document.append_child("structure");
  structure.append_child("type").text().set(moore ? "moore" : "mealy");
  pugi::xml_node root = structure.append_child("automaton");
  root.append_child(pugi::node_comment).set_value("The list of states.");
  for (int state = 1; state <= automaton.stateCount(); ++state) {
    const auto index = static_cast<std::size_t>(state - 1);
    pugi::xml_node node = root.append_child("state");
    // The id is the number - 1, so state 1 gets id 0 and is the one marked initial. readJflap then
    // makes it state 1 again.
    node.append_attribute("id") = std::to_string(state - 1).c_str();
    // A state with no kept name gets "q" followed by its id, the same name the reader gives to an
    // unnamed state.
    const std::string name = index < extras.stateNames.size() && !extras.stateNames[index].empty()
                                 ? extras.stateNames[index]
                                 : "q" + std::to_string(state - 1);
    node.append_attribute("name") = name.c_str();
    node.append_child("x").text().set(coordinate(places[index].x).c_str());
    node.append_child("y").text().set(coordinate(places[index].y).c_str());
    if (state == 1) node.append_child("initial");
    // marks is indexed by state number - 1 and is filled only when moore is true.
    if (moore) setText(node.append_child("output"), outputName(marks[index]));
  }
  root.append_child(pugi::node_comment).set_value("The list of transitions.");
  for (const Step& step : steps) {
    pugi::xml_node node = root.append_child("transition");
    node.append_child("from").text().set(std::to_string(step.from - 1).c_str());
    node.append_child("to").text().set(std::to_string(step.to - 1).c_str());
    node.append_child("read").text().set(inputs[static_cast<std::size_t>(step.input - 1)].c_str());
    setText(node.append_child("transout"), outputName(step.output));
  }
  StringWriter writer;
  // The XML is indented with tabs and written as UTF-8.
  document.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
  return writer.text;
}

}  // namespace

// A cell with neither a next state nor an output is skipped. A cell with only an output becomes a
// step that stays in its own state.
std::string jflapText(const MealyAutomaton& automaton, const FileExtras& extras) {
  std::vector<Step> steps;
  for (int state = 1; state <= automaton.stateCount(); ++state) {
    for (int input = 1; input <= automaton.inputCount(); ++input) {
      const MealyCell cell = automaton.cell(state, input);
      if (cell.next == 0 && cell.output == 0) continue;
      steps.push_back({state, cell.next != 0 ? cell.next : state, input, cell.output});
    }
  }
  return documentText(automaton, false, {},
                      orderedForReading(steps, automaton.inputCount(), automaton.outputCount()),
                      extras);
}

// Every state's mark is kept, including 0 for none, but only cells with a defined next state
// become steps.
std::string jflapText(const MooreAutomaton& automaton, const FileExtras& extras) {
  std::vector<Number> marks;
  std::vector<Step> steps;
  for (int state = 1; state <= automaton.stateCount(); ++state) {
    marks.push_back(automaton.mark(state));
    for (int input = 1; input <= automaton.inputCount(); ++input) {
      if (const Number next = automaton.next(state, input); next != 0)
        steps.push_back({state, next, input, 0});
    }
  }
  // The outputs are numbered by the states; a transition's is its target's.
  std::vector<Step> ordered = orderedForReading(steps, automaton.inputCount(), 0);
  // Each step's output is set to its target's mark, which is what readJflap requires of a given
  // <transout>. A mark of 0 gives an empty one, which is accepted.
  for (Step& step : ordered) step.output = automaton.mark(step.to);
  return documentText(automaton, true, marks, ordered, extras);
}

std::string jflapNote(const FileExtras& extras) {
  // Position i in a list shows as "name → i+1"; an empty list shows the translated "none" text.
  const auto listed = [](const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) text += ", ";
      text += printableText(names[i]) + " → " + std::to_string(i + 1);
    }
    return text.empty() ? tr("нет") : text;
  };
  return tr("Номера символов и состояний файла JFLAP: входы %1; выходы %2; состояния %3",
            {listed(extras.inputs), listed(extras.outputs), listed(extras.stateNames)});
}

}  // namespace kviral
