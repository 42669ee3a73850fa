/*
 * Writes and reads the decimal text format of Mealy and Moore automata. Writing builds the whole
 * text in memory from a head of four numbers and one row per table line, then saves it atomically.
 * Reading pulls numbers through a NumberReader, from a file or from memory, and the first number
 * chooses the kind. The reader starts from a copy of the workspace automaton of that kind, clears
 * it, resizes it from the counts and fills it table by table. Errors from a file are wrapped with
 * its path.
 */
#include "files/automaton_file.h"

#include <cerrno>
#include <cstdio>

#include "files/file_error.h"
#include "files/file_formats.h"
#include "files/number_reader.h"
#include "files/stdio_file.h"
#include "files/text_file.h"

namespace kviral {
namespace {

// Each head number gets its own line, ended by CR LF.
void appendLine(std::string& text, int number) {
  text += std::to_string(number);
  text += "\r\n";
}

// The kind first, then the state, input and output counts, four lines in all.
void appendHead(std::string& text, Number kind, const AutomatonShape& automaton) {
  appendLine(text, kind);
  appendLine(text, automaton.stateCount());
  appendLine(text, automaton.inputCount());
  appendLine(text, automaton.outputCount());
}

// One table line: every number followed by a space, then CR LF.
template <typename ValueOf>
void appendRow(std::string& text, int states, ValueOf valueOf) {
  for (int state = 1; state <= states; ++state) {
    text += std::to_string(valueOf(state));
    text += ' ';
  }
  text += "\r\n";
}

// Reads the three counts and sizes the automaton with them when all fit;
// the counts to read the tables with come back (one out of range -> 1).
template <typename Automaton>
Result<Counts> readCounts(NumberReader& reader, Automaton& automaton) {
  // resize gets the counts exactly as read, out-of-range ones included. Only afterwards is each
  // one outside the table range replaced by 1 for reading the tables. For example, a state count
  // of 0 is passed to resize, then the tables are read with one column.
  Counts counts;
  for (int* count : {&counts.states, &counts.inputs, &counts.outputs}) {
    const Result<Number> value = reader.read();
    if (!value) return value.error();
    *count = *value;
  }
  automaton.resize(counts);
  for (int* count : {&counts.states, &counts.inputs, &counts.outputs}) {
    if (!isTableCount(*count)) *count = 1;
  }
  return counts;
}

// automaton is taken by value, a copy of the workspace's Mealy automaton, so the workspace is
// untouched. The whole next table comes before the whole output table, each in rows by input.
Result<AnyAutomaton> readMealy(NumberReader& reader, MealyAutomaton automaton) {
  automaton.clear();
  const Result<Counts> counts = readCounts(reader, automaton);
  if (!counts) return counts.error();
  for (int input = 1; input <= counts->inputs; ++input) {
    for (int state = 1; state <= counts->states; ++state) {
      const Result<Number> next = reader.read();
      if (!next) return next.error();
      // The output is set to 0 for now; the second pass fills it in.
      automaton.setCell(state, input, *next, 0);
    }
  }
  for (int input = 1; input <= counts->inputs; ++input) {
    for (int state = 1; state <= counts->states; ++state) {
      const Result<Number> output = reader.read();
      if (!output) return output.error();
      // setCell sets next and output together, so the second pass passes back the next state the
      // first pass stored.
      automaton.setCell(state, input, automaton.next(state, input), *output);
    }
  }
  return AnyAutomaton(std::move(automaton));
}

// The marks row, one per state, comes before the next-state rows.
Result<AnyAutomaton> readMoore(NumberReader& reader, MooreAutomaton automaton) {
  automaton.clear();
  const Result<Counts> counts = readCounts(reader, automaton);
  if (!counts) return counts.error();
  for (int state = 1; state <= counts->states; ++state) {
    const Result<Number> mark = reader.read();
    if (!mark) return mark.error();
    automaton.setMark(state, *mark);
  }
  for (int input = 1; input <= counts->inputs; ++input) {
    for (int state = 1; state <= counts->states; ++state) {
      const Result<Number> next = reader.read();
      if (!next) return next.error();
      automaton.setNext(state, input, *next);
    }
  }
  return AnyAutomaton(std::move(automaton));
}

// Any kind other than MealyFileKind is read as Moore.
Result<AnyAutomaton> readAutomaton(ByteSource& source, const Workspace& previous) {
  NumberReader reader(source);
  const Result<Number> kind = reader.read();
  if (!kind) return kind.error();
  if (*kind == MealyFileKind) return readMealy(reader, previous.mealy);
  return readMoore(reader, previous.moore);
}

}  // namespace

// Two blocks of rows, one row per input in each: all next states first, then all outputs.
std::string fileText(const MealyAutomaton& automaton) {
  std::string text;
  appendHead(text, MealyFileKind, automaton);
  const int states = automaton.stateCount();
  for (int input = 1; input <= automaton.inputCount(); ++input) {
    appendRow(text, states, [&](int state) { return automaton.next(state, input); });
  }
  for (int input = 1; input <= automaton.inputCount(); ++input) {
    appendRow(text, states, [&](int state) { return automaton.output(state, input); });
  }
  return text;
}

std::string fileText(const MooreAutomaton& automaton) {
  std::string text;
  appendHead(text, MooreFileKind, automaton);
  const int states = automaton.stateCount();
  // The mark row comes before the next-state rows, matching the order readMoore expects.
  appendRow(text, states, [&](int state) { return automaton.mark(state); });
  for (int input = 1; input <= automaton.inputCount(); ++input) {
    appendRow(text, states, [&](int state) { return automaton.next(state, input); });
  }
  return text;
}

Result<void> saveAutomatonFile(const Workspace& workspace, AutomatonId id,
                               const std::filesystem::path& path) {
  const std::string text =
      workspace.visit(id, [](const auto& automaton) { return fileText(automaton); });
  if (Result<void> written = writeTextFileAtomically(path, text); !written) {
    return fileError(SaveFailedText, path, written.error());
  }
  return {};
}

Result<AnyAutomaton> loadAutomatonFile(const std::filesystem::path& path,
                                       const Workspace& previous) {
  // errno is cleared so that a failed fopen reports its own error code.
  errno = 0;
  StdioFile file(std::fopen(path.c_str(), "rb"));
  if (!file) return fileError(LoadFailedText, path, errorOfCode(errno));
  // The source stops at MaxAutomatonFileBytes.
  StdioSource source(file.get(), MaxAutomatonFileBytes);
  Result<AnyAutomaton> loaded = readAutomaton(source, previous);
  errno = 0;
  // release() hands the FILE to fclose, so the StdioFile does not close it again. A close failure
  // turns a successful read into an error, but an earlier read error takes precedence.
  if (std::fclose(file.release()) != 0 && loaded) loaded = errorOfCode(errno);
  if (!loaded) return fileError(LoadFailedText, path, loaded.error());
  return loaded;
}

// No fileError wrap here, so the messages carry no path.
Result<AnyAutomaton> loadAutomatonText(std::string_view text, const Workspace& previous) {
  TextSource source(text);
  return readAutomaton(source, previous);
}

}  // namespace kviral
