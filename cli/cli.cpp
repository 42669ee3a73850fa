#include "cli/cli.h"

#include <array>

#include "cli/command.h"
#include "files/file_formats.h"
#include "report/user_texts.h"

namespace kviral {

namespace {

struct CommandEntry {
  std::string_view name;
  ExitCode (*run)(CommandContext& context, const Arguments& args);
  std::string usage;  // its lines of the usage text
};

// "mealy.mla, moore.mra, min-mealy.mla и min-moore.mra".
std::string processedFiles() {
  std::string text;
  for (std::size_t i = 0; i < Automata.size(); ++i) {
    if (i > 0) text += i + 1 == Automata.size() ? " и " : ", ";
    text += automatonFileName(Automata[i].id);
  }
  return text;
}

// "ВЫХОД.kiss2|ВЫХОД.json" and "KISS2 или JSON".
std::string exportTargets() {
  std::string text;
  for (const std::string& extension : exportedExtensions())
    text += (text.empty() ? "ВЫХОД" : "|ВЫХОД") + extension;
  return text;
}
std::string exportNames() {
  std::vector<std::string> names;
  for (const FileFormatInfo& info : FileFormats)
    if (info.exported) names.emplace_back(info.saveName);
  return listedWithOr(names);
}

// "*.kiss, *.kiss2": the patterns of a format's extensions.
std::vector<std::string> patternsOf(FileFormat format) {
  std::vector<std::string> patterns;
  for (const std::string_view extension : infoOf(format).extensions)
    if (!extension.empty()) patterns.push_back("*." + std::string(extension));
  return patterns;
}
std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

const std::array<CommandEntry, 8>& commands() {
  static const std::array<CommandEntry, 8> Commands{{
      {"process", processCommand,
       "  kviral-cli process ФАЙЛ ПАПКА [--json]\n"
       "      загрузить автомат из ФАЙЛА, преобразовать и минимизировать;\n"
       "      записать " +
           processedFiles() +
           " в ПАПКУ;\n"
           "      с --json также вывести все четыре автомата одним объектом JSON\n"},
      {"dot", dotCommand,
       "  kviral-cli dot ФАЙЛ [АВТОМАТ]\n"
       "      вывести описание графа АВТОМАТА на языке DOT\n"},
      {"word", wordCommand,
       "  kviral-cli word ФАЙЛ СЛОВО [--plain]\n"
       "      перевести входное СЛОВО автоматом Мили и вывести выходное слово;\n"
       "      с --plain выходные символы не разделяются пробелами\n"},
      {"render", renderCommand,
       "  kviral-cli render ФАЙЛ РИСУНОК [АВТОМАТ]\n"
       "      нарисовать граф АВТОМАТА в РИСУНОК программой dot из Graphviz; формат по\n"
       "      расширению РИСУНКА: " +
           listedWithOr(pictureExtensions()) + "\n"},
      {"show", showCommand,
       "  kviral-cli show ФАЙЛ [АВТОМАТ] [--format csv|md|latex|html]\n"
       "      вывести таблицы АВТОМАТА, как их показывает окно программы (\"-\" - не задано);\n"
       "      без --format простым текстом\n"},
      {"export", exportCommand,
       "  kviral-cli export ФАЙЛ " + exportTargets() +
           " [АВТОМАТ]\n"
           "      записать АВТОМАТ в формате " +
           exportNames() + " (формат по расширению ВЫХОДА)\n"},
      {"equiv", equivCommand,
       "  kviral-cli equiv ФАЙЛ1 ФАЙЛ2 [--json]\n"
       "      проверить, одинаково ли автоматы из двух файлов отвечают на каждое входное слово;\n"
       "      если нет, вывести кратчайшее слово с разными ответами (первое по алфавиту)\n"
       "      и оба ответа\n"},
      {"explain", explainCommand,
       "  kviral-cli explain ФАЙЛ [--format text|md|html|latex | --json]\n"
       "      показать по шагам, как автомат из ФАЙЛА преобразуется и минимизируется:\n"
       "      пары состояний, разбиения на классы, новые номера и удалённые состояния\n"},
  }};
  return Commands;
}

ExitCode run(CommandContext& context, const Arguments& args) {
  if (args.empty()) return context.usageError("не указана команда");
  const std::string& name = args[0];
  if (name == "--help") {
    context.out << usageText();
    return ExitCode::Success;
  }
  const Arguments rest(args.begin() + 1, args.end());
  for (const CommandEntry& command : commands()) {
    if (command.name == name) return command.run(context, rest);
  }
  return context.usageError("неизвестная команда «" + name + "»");
}

}  // namespace

std::string usageText() {
  std::string text = "Использование:\n";
  for (const CommandEntry& command : commands()) text += command.usage;
  text +=
      "  kviral-cli --help\n"
      "      показать эту справку\n"
      "\n"
      "ФАЙЛ: автомат " +
      listedWithOr(patternsOf(FileFormat::Automaton)) + ", машина KISS2 (" +
      joined(patternsOf(FileFormat::Kiss2)) + ") или JSON (" +
      joined(patternsOf(FileFormat::Json)) +
      ").\n"
      "АВТОМАТ: mealy, moore, min-mealy или min-moore; по умолчанию автомат того вида,\n"
      "что записан в ФАЙЛЕ.\n"
      "\n"
      "Коды завершения: 0 успех; 1 ошибка в командной строке; 2 ошибка ввода-вывода,\n"
      "ошибка в файле или ошибка программы dot; 3 ";
  text += needsMoreStatesText(Needer::Conversion, "\n") +
          "; 4 неправильное входное слово; 5 автоматы не эквивалентны\n"
          "или несравнимы.\n";
  return text;
}

ExitCode runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const std::filesystem::path& programDir) {
  CommandContext context{out, err, programDir, {}, Direction::MealyToMoore, {}};
  ExitCode code = run(context, args);
  // A result that did not reach its reader is no success.
  out.flush();
  if (!out && code != ExitCode::InputOutput) {
    err << ProgramName << ": не удалось вывести результат\n";
    code = ExitCode::InputOutput;
  }
  return code;
}

}  // namespace kviral
