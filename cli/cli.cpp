#include "cli/cli.h"

#include <array>

#include "cli/command.h"
#include "model/automaton.h"

namespace kviral {

namespace {

struct CommandEntry {
  std::string_view name;
  ExitCode (*run)(CommandContext& context, const Arguments& args);
  std::string_view usage;  // its lines of the usage text
};

constexpr std::array<CommandEntry, 8> Commands{{
    {"process", processCommand,
     "  kviral-cli process ФАЙЛ ПАПКА [--json]\n"
     "      загрузить автомат из ФАЙЛА, преобразовать и минимизировать;\n"
     "      записать mealy.mla, moore.mra, min-mealy.mla и min-moore.mra в ПАПКУ;\n"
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
     "      расширению РИСУНКА: .svg, .png, .pdf, .jpg или .jpeg\n"},
    {"show", showCommand,
     "  kviral-cli show ФАЙЛ [АВТОМАТ] [--format csv|md|latex|html]\n"
     "      вывести таблицы АВТОМАТА, как их показывает окно программы (\"-\" - не задано);\n"
     "      без --format простым текстом\n"},
    {"export", exportCommand,
     "  kviral-cli export ФАЙЛ ВЫХОД.kiss2|ВЫХОД.json [АВТОМАТ]\n"
     "      записать АВТОМАТ в формате KISS2 или JSON (формат по расширению ВЫХОДА)\n"},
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

ExitCode run(CommandContext& context, const Arguments& args) {
  if (args.empty()) return context.usageError("не указана команда");
  const std::string& name = args[0];
  if (name == "--help") {
    context.out << usageText();
    return ExitCode::Success;
  }
  const Arguments rest(args.begin() + 1, args.end());
  for (const CommandEntry& command : Commands) {
    if (command.name == name) return command.run(context, rest);
  }
  return context.usageError("неизвестная команда «" + name + "»");
}

}  // namespace

std::string usageText() {
  std::string text = "Использование:\n";
  for (const CommandEntry& command : Commands) text += command.usage;
  text +=
      "  kviral-cli --help\n"
      "      показать эту справку\n"
      "\n"
      "ФАЙЛ: автомат *.mla или *.mra, машина KISS2 (*.kiss, *.kiss2) или JSON (*.json).\n"
      "АВТОМАТ: mealy, moore, min-mealy или min-moore; по умолчанию автомат того вида,\n"
      "что записан в ФАЙЛЕ.\n"
      "\n"
      "Коды завершения: 0 успех; 1 ошибка в командной строке; 2 ошибка ввода-вывода,\n"
      "ошибка в файле или ошибка программы dot; 3 преобразованию нужно больше\n";
  text += std::to_string(MaxTableSize) +
          " состояний; 4 неправильное входное слово; 5 автоматы не эквивалентны\n"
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
