#include "files/automaton_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "files/text_file.h"

namespace kviral {
namespace {

void AppendLine(std::string& Text, int Number) {
  Text += std::to_string(Number);
  Text += "\r\n";
}

void AppendHead(std::string& Text, TNumber Kind, const TAutomaton& Automaton) {
  AppendLine(Text, Kind);
  AppendLine(Text, Automaton.GetStateCount());
  AppendLine(Text, Automaton.GetInputCount());
  AppendLine(Text, Automaton.GetOutputCount());
}

// One table line: every number followed by a space, then CR LF.
template <typename TValueOf>
void AppendRow(std::string& Text, int States, TValueOf ValueOf) {
  for (int State = 1; State <= States; ++State) {
    Text += std::to_string(ValueOf(static_cast<TNumber>(State)));
    Text += ' ';
  }
  Text += "\r\n";
}

// Reads the three counts and sizes the automaton with them; the counts come
// back as the automaton's SetSize leaves them (out of range -> 1).
std::optional<TFileError> ReadSize(TNumberReader& Reader, TAutomaton& Automaton, TNumber& States,
                                   TNumber& Inputs, TNumber& Outputs) {
  for (TNumber* Count : {&States, &Inputs, &Outputs}) {
    if (auto Error = Reader.Read(*Count)) return Error;
  }
  (void)Automaton.SetSize(States, Inputs, Outputs);
  return std::nullopt;
}

std::optional<TFileError> LoadAutomaton(TByteSource& Source, TWorkspace& Workspace,
                                        TDirection& Direction) {
  TNumberReader Reader(Source);
  TNumber Kind = 0;
  if (auto Error = Reader.Read(Kind)) return Error;
  if (Kind == MealyFileKind) {
    Direction = TDirection::MealyToMoore;
    return ReadMealyBody(Reader, Workspace.Mealy);
  }
  Direction = TDirection::MooreToMealy;
  return ReadMooreBody(Reader, Workspace.Moore);
}

struct TFileCloser {
  void operator()(std::FILE* File) const { std::fclose(File); }
};

}  // namespace

std::string MealyFileText(const TMealyAutomaton& Automaton) {
  std::string Text;
  AppendHead(Text, MealyFileKind, Automaton);
  const int States = Automaton.GetStateCount();
  const int Inputs = Automaton.GetInputCount();
  for (int Input = 1; Input <= Inputs; ++Input) {
    AppendRow(Text, States, [&](TNumber State) {
      return Automaton.NextState(State, static_cast<TNumber>(Input));
    });
  }
  for (int Input = 1; Input <= Inputs; ++Input) {
    AppendRow(Text, States,
              [&](TNumber State) { return Automaton.Output(State, static_cast<TNumber>(Input)); });
  }
  return Text;
}

std::string MooreFileText(const TMooreAutomaton& Automaton) {
  std::string Text;
  AppendHead(Text, MooreFileKind, Automaton);
  const int States = Automaton.GetStateCount();
  const int Inputs = Automaton.GetInputCount();
  AppendRow(Text, States, [&](TNumber State) { return Automaton.Output(State, 0); });
  for (int Input = 1; Input <= Inputs; ++Input) {
    AppendRow(Text, States, [&](TNumber State) {
      return Automaton.NextState(State, static_cast<TNumber>(Input));
    });
  }
  return Text;
}

std::optional<TFileError> SaveMealyFile(const TMealyAutomaton& Automaton,
                                        const std::filesystem::path& Path) {
  return WriteTextFileAtomically(Path, MealyFileText(Automaton));
}

std::optional<TFileError> SaveMooreFile(const TMooreAutomaton& Automaton,
                                        const std::filesystem::path& Path) {
  return WriteTextFileAtomically(Path, MooreFileText(Automaton));
}

std::optional<TFileError> SaveAutomatonFile(const TWorkspace& Workspace, TAutomatonId Id,
                                            const std::filesystem::path& Path) {
  switch (Id) {
    case TAutomatonId::Mealy:
      return SaveMealyFile(Workspace.Mealy, Path);
    case TAutomatonId::Moore:
      return SaveMooreFile(Workspace.Moore, Path);
    case TAutomatonId::MinMealy:
      return SaveMealyFile(Workspace.MinMealy, Path);
    case TAutomatonId::MinMoore:
      return SaveMooreFile(Workspace.MinMoore, Path);
  }
  return TFileError{"I/O error 0"};
}

std::optional<TFileError> ReadMealyBody(TNumberReader& Reader, TMealyAutomaton& Automaton) {
  Automaton.Clear();
  TNumber States = 0, Inputs = 0, Outputs = 0;
  if (auto Error = ReadSize(Reader, Automaton, States, Inputs, Outputs)) return Error;
  TNumber Value = 0;
  for (TNumber Input = 1; Input <= Inputs; ++Input) {
    for (TNumber State = 1; State <= States; ++State) {
      if (auto Error = Reader.Read(Value)) return Error;
      (void)Automaton.SetCell(State, Input, Value, 0);
    }
  }
  for (TNumber Input = 1; Input <= Inputs; ++Input) {
    for (TNumber State = 1; State <= States; ++State) {
      if (auto Error = Reader.Read(Value)) return Error;
      (void)Automaton.SetCell(State, Input, Automaton.NextState(State, Input), Value);
    }
  }
  return std::nullopt;
}

std::optional<TFileError> ReadMooreBody(TNumberReader& Reader, TMooreAutomaton& Automaton) {
  Automaton.Clear();
  TNumber States = 0, Inputs = 0, Outputs = 0;
  if (auto Error = ReadSize(Reader, Automaton, States, Inputs, Outputs)) return Error;
  TNumber Value = 0;
  for (TNumber State = 1; State <= States; ++State) {
    if (auto Error = Reader.Read(Value)) return Error;
    (void)Automaton.SetStateOutput(State, Value);
  }
  for (TNumber Input = 1; Input <= Inputs; ++Input) {
    for (TNumber State = 1; State <= States; ++State) {
      if (auto Error = Reader.Read(Value)) return Error;
      (void)Automaton.SetNextState(State, Input, Value);
    }
  }
  return std::nullopt;
}

std::optional<TFileError> LoadAutomatonFile(const std::filesystem::path& Path,
                                            TWorkspace& Workspace, TDirection& Direction) {
  errno = 0;
  std::unique_ptr<std::FILE, TFileCloser> File(std::fopen(Path.c_str(), "rb"));
  if (!File) return FileErrorFromCode(errno);
  TStdioSource Source(File.get());
  std::optional<TFileError> Error = LoadAutomaton(Source, Workspace, Direction);
  errno = 0;
  if (std::fclose(File.release()) != 0 && !Error) Error = FileErrorFromCode(errno);
  return Error;
}

std::optional<TFileError> LoadAutomatonText(std::string_view Text, TWorkspace& Workspace,
                                            TDirection& Direction) {
  TTextSource Source(Text);
  return LoadAutomaton(Source, Workspace, Direction);
}

}  // namespace kviral
