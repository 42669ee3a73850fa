#include "cli/commands.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <array>
#include <optional>
#include <string_view>
#include <system_error>

#include "files/automaton_file.h"
#include "graphs/dot_writer.h"
#include "graphs/renderer.h"
#include "model/word.h"
#include "model/workspace.h"

namespace kviral {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view ProgramName = "kviral-cli";

struct TAutomatonName {
  TAutomatonId Id;
  std::string_view Name;      // on the command line
  std::string_view FileName;  // written by "process"
  std::string_view Title;     // in messages
};

constexpr std::array<TAutomatonName, 4> AutomatonNames{{
    {TAutomatonId::Mealy, "mealy", "mealy.mla", "автомат Мили"},
    {TAutomatonId::Moore, "moore", "moore.mra", "автомат Мура"},
    {TAutomatonId::MinMealy, "min-mealy", "min-mealy.mla", "минимизированный автомат Мили"},
    {TAutomatonId::MinMoore, "min-moore", "min-moore.mra", "минимизированный автомат Мура"},
}};

const TAutomatonName& NameOf(TAutomatonId Id) {
  return AutomatonNames[static_cast<int>(Id)];
}

std::optional<TAutomatonId> ParseAutomaton(std::string_view Name) {
  for (const TAutomatonName& Entry : AutomatonNames) {
    if (Entry.Name == Name) return Entry.Id;
  }
  return std::nullopt;
}

// Paths as given on the command line, UTF-8 on both sides.
fs::path PathOf(const std::string& Argument) {
  return fs::path(Argument);
}
QString QtPathOf(const fs::path& Path) {
  return QFile::decodeName(QByteArray::fromStdString(Path.string()));
}

class TCli {
 public:
  TCli(std::ostream& Out, std::ostream& Err, fs::path ProgramDir)
      : Out(Out), Err(Err), ProgramDir(std::move(ProgramDir)) {}

  TExitCode Run(const std::vector<std::string>& Args);

 private:
  TExitCode Process(const std::vector<std::string>& Args);
  TExitCode Dot(const std::vector<std::string>& Args);
  TExitCode Word(const std::vector<std::string>& Args);
  TExitCode Render(const std::vector<std::string>& Args);

  TExitCode UsageError(std::string_view Reason) {
    Err << ProgramName << ": " << Reason << "\n\n" << CliUsageText();
    return TExitCode::Usage;
  }
  TExitCode FileError(const fs::path& Path, const TFileError& Error) {
    Err << ProgramName << ": " << Path.string() << ": " << Error.Message << ".\n";
    return TExitCode::InputOutput;
  }
  void NotBuilt(TAutomatonId Id) {
    Err << ProgramName << ": " << NameOf(Id).Title
        << " не построен: преобразованию нужно больше 33 состояний\n";
  }

  // Loads File into the start-up workspace and processes it; false after an
  // error message.
  bool LoadAndProcess(const std::string& File);
  // The automaton named by Args[Index], or the one of the loaded kind.
  std::optional<TAutomatonId> ChosenAutomaton(const std::vector<std::string>& Args,
                                              std::size_t Index) const;

  std::ostream& Out;
  std::ostream& Err;
  fs::path ProgramDir;
  TWorkspace Workspace;
  TDirection Direction = TDirection::MealyToMoore;
  TProcessResult Result;
};

bool TCli::LoadAndProcess(const std::string& File) {
  Workspace = TWorkspace::AtStart();
  Direction = TDirection::MealyToMoore;
  if (auto Error = LoadAutomatonFile(PathOf(File), Workspace, Direction)) {
    FileError(PathOf(File), *Error);
    return false;
  }
  Result = Workspace.ProcessAutomatons(Direction);
  return true;
}

std::optional<TAutomatonId> TCli::ChosenAutomaton(const std::vector<std::string>& Args,
                                                  std::size_t Index) const {
  if (Index >= Args.size()) {
    return Direction == TDirection::MealyToMoore ? TAutomatonId::Mealy : TAutomatonId::Moore;
  }
  return ParseAutomaton(Args[Index]);
}

TExitCode TCli::Run(const std::vector<std::string>& Args) {
  if (Args.empty()) return UsageError("не указана команда");
  const std::string& Command = Args[0];
  const std::vector<std::string> Rest(Args.begin() + 1, Args.end());
  if (Command == "--help") {
    Out << CliUsageText();
    return TExitCode::Success;
  }
  if (Command == "process") return Process(Rest);
  if (Command == "dot") return Dot(Rest);
  if (Command == "word") return Word(Rest);
  if (Command == "render") return Render(Rest);
  return UsageError("неизвестная команда «" + Command + "»");
}

TExitCode TCli::Process(const std::vector<std::string>& Args) {
  if (Args.size() != 2) return UsageError("process: нужны ФАЙЛ и ПАПКА");
  const fs::path Folder = PathOf(Args[1]);
  // Parse everything before anything is written.
  if (!LoadAndProcess(Args[0])) return TExitCode::InputOutput;

  std::error_code Code;
  fs::create_directories(Folder, Code);
  if (Code) return FileError(Folder, FileErrorFromCode(Code.value()));

  bool AnyFailed = false;
  for (const TAutomatonName& Entry : AutomatonNames) {
    const fs::path Target = Folder / Entry.FileName;
    if (Result.HasFailed(Entry.Id)) {
      // A file of an earlier run must not pass for this run's result.
      fs::remove(Target, Code);
      Err << ProgramName << ": " << Entry.Title << " не построен: преобразованию нужно больше "
          << "33 состояний; " << Entry.FileName << " не записан\n";
      AnyFailed = true;
      continue;
    }
    if (auto Error = SaveAutomatonFile(Workspace, Entry.Id, Target)) {
      return FileError(Target, *Error);
    }
  }
  return AnyFailed ? TExitCode::ConversionFailed : TExitCode::Success;
}

TExitCode TCli::Dot(const std::vector<std::string>& Args) {
  if (Args.empty() || Args.size() > 2) return UsageError("dot: нужен ФАЙЛ и, может быть, автомат");
  if (Args.size() == 2 && !ParseAutomaton(Args[1])) {
    return UsageError("dot: неизвестный автомат «" + Args[1] + "»");
  }
  if (!LoadAndProcess(Args[0])) return TExitCode::InputOutput;
  const TAutomatonId Id = *ChosenAutomaton(Args, 1);
  if (Result.HasFailed(Id)) {
    NotBuilt(Id);
    return TExitCode::ConversionFailed;
  }
  Out << GraphText(Workspace, Id);
  return TExitCode::Success;
}

TExitCode TCli::Word(const std::vector<std::string>& Args) {
  if (Args.empty()) return UsageError("word: нужны ФАЙЛ и СЛОВО");
  bool Plain = false;
  std::optional<std::string> InputWord;
  for (std::size_t Index = 1; Index < Args.size(); ++Index) {
    if (Args[Index] == "--plain") {
      Plain = true;
    } else if (!InputWord) {
      InputWord = Args[Index];
    } else {
      return UsageError("word: нужно одно СЛОВО");
    }
  }
  if (!InputWord) return UsageError("word: нужно СЛОВО");
  if (!LoadAndProcess(Args[0])) return TExitCode::InputOutput;
  const TWordTranslation Translation = TranslateWord(Workspace.Mealy, *InputWord, !Plain);
  Out << Translation.Output << "\n";
  return Translation.Valid ? TExitCode::Success : TExitCode::BadWord;
}

TExitCode TCli::Render(const std::vector<std::string>& Args) {
  if (Args.size() < 2 || Args.size() > 3) {
    return UsageError("render: нужны ФАЙЛ, РИСУНОК и, может быть, автомат");
  }
  if (Args.size() == 3 && !ParseAutomaton(Args[2])) {
    return UsageError("render: неизвестный автомат «" + Args[2] + "»");
  }
  if (!LoadAndProcess(Args[0])) return TExitCode::InputOutput;
  const TAutomatonId Id = *ChosenAutomaton(Args, 2);
  if (Result.HasFailed(Id)) {
    NotBuilt(Id);
    return TExitCode::ConversionFailed;
  }

  QTemporaryDir Folder;
  if (!Folder.isValid()) {
    Err << ProgramName
        << ": не удалось создать временную папку: " << Folder.errorString().toStdString() << "\n";
    return TExitCode::InputOutput;
  }
  const fs::path DotFile = PathOf(QFile::encodeName(Folder.filePath("graph.dot")).toStdString());
  if (auto Error = WriteGraph(Workspace, Id, DotFile)) return FileError(DotFile, *Error);

  TDotRenderer Renderer(QtPathOf(ProgramDir));
  const QString Error = Renderer.RenderAndWait(QtPathOf(DotFile), QtPathOf(PathOf(Args[1])));
  if (!Error.isEmpty()) {
    Err << ProgramName << ": " << Error.toStdString() << "\n";
    return TExitCode::InputOutput;
  }
  return TExitCode::Success;
}

}  // namespace

std::string CliUsageText() {
  return "Использование:\n"
         "  kviral-cli process ФАЙЛ ПАПКА\n"
         "      загрузить автомат из ФАЙЛА (*.mla или *.mra), преобразовать и минимизировать;\n"
         "      записать mealy.mla, moore.mra, min-mealy.mla и min-moore.mra в ПАПКУ\n"
         "  kviral-cli dot ФАЙЛ [АВТОМАТ]\n"
         "      вывести описание графа АВТОМАТА на языке DOT\n"
         "  kviral-cli word ФАЙЛ СЛОВО [--plain]\n"
         "      перевести входное СЛОВО автоматом Мили и вывести выходное слово;\n"
         "      с --plain выходные символы не разделяются пробелами\n"
         "  kviral-cli render ФАЙЛ РИСУНОК [АВТОМАТ]\n"
         "      нарисовать граф АВТОМАТА в РИСУНОК (JPEG) программой dot из Graphviz\n"
         "  kviral-cli --help\n"
         "      показать эту справку\n"
         "\n"
         "АВТОМАТ: mealy, moore, min-mealy или min-moore; по умолчанию автомат того вида,\n"
         "что записан в ФАЙЛЕ.\n"
         "\n"
         "Коды завершения: 0 успех; 1 ошибка в командной строке; 2 ошибка ввода-вывода,\n"
         "неверное число в файле или ошибка программы dot; 3 преобразованию нужно больше\n"
         "33 состояний; 4 неправильное входное слово.\n";
}

TExitCode RunCli(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err,
                 const std::filesystem::path& ProgramDir) {
  TExitCode Code = TCli(Out, Err, ProgramDir).Run(Args);
  // A result that did not reach its reader is no success.
  Out.flush();
  if (!Out && Code != TExitCode::InputOutput) {
    Err << ProgramName << ": не удалось вывести результат\n";
    Code = TExitCode::InputOutput;
  }
  return Code;
}

}  // namespace kviral
