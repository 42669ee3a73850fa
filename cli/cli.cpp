#include "cli/cli.h"

#include <array>

#include "cli/command.h"
#include "files/file_formats.h"
#include "report/user_texts.h"
#include "translation/translation.h"

namespace kviral {

namespace {

struct CommandEntry {
  std::string_view name;
  ExitCode (*run)(CommandContext& context, const Arguments& args);
  // Its lines of the usage text, made when shown, in the language then.
  std::string (*usage)();
};

// The files process writes: "mealy.mla, moore.mra, min-mealy.mla" before
// the last, "min-moore.mra".
std::vector<std::string> processedFiles() {
  std::vector<std::string> files;
  files.reserve(Automata.size());
  for (const AutomatonInfo& info : Automata) files.push_back(automatonFileName(info.id));
  return files;
}

// "ВЫХОД.kiss2|ВЫХОД.json" and "KISS2 или JSON".
std::string exportTargets() {
  const std::string out = tr("ВЫХОД");
  std::string text;
  for (const std::string& extension : exportedExtensions()) {
    text += text.empty() ? "" : "|";
    text += out;
    text += extension;
  }
  return text;
}
std::string exportNames() {
  std::vector<std::string> names;
  for (const FileFormatInfo& info : FileFormats)
    if (info.exported) names.emplace_back(info.saveName);
  return listedWithOr(names);
}

const std::array<CommandEntry, 15>& commands() {
  static const std::array<CommandEntry, 15> Commands{{
      {"process", processCommand,
       [] {
         std::vector<std::string> files = processedFiles();
         const std::string last = files.back();
         files.pop_back();
         return tr(
             "  kviral-cli process ФАЙЛ ПАПКА [--json]\n"
             "      загрузить автомат из ФАЙЛА, преобразовать и минимизировать;\n"
             "      записать %1 и %2 в ПАПКУ;\n"
             "      с --json также вывести все четыре автомата одним объектом JSON\n",
             {joined(files, ", "), last});
       }},
      {"dot", dotCommand,
       [] {
         return std::string(
             tr("  kviral-cli dot ФАЙЛ [АВТОМАТ]\n"
                "      вывести описание графа АВТОМАТА на языке DOT\n"));
       }},
      {"word", wordCommand,
       [] {
         return std::string(
             tr("  kviral-cli word ФАЙЛ СЛОВО [--plain]\n"
                "      перевести входное СЛОВО автоматом Мили и вывести выходное слово;\n"
                "      с --plain выходные символы не разделяются пробелами\n"));
       }},
      {"render", renderCommand,
       [] {
         return tr(
             "  kviral-cli render ФАЙЛ РИСУНОК [АВТОМАТ] [--labels merged|ends] [--dpi N]\n"
             "      нарисовать граф АВТОМАТА в РИСУНОК программой dot из Graphviz; формат по\n"
             "      расширению РИСУНКА: %1;\n"
             "      с --labels merged одна стрелка на пару состояний со всеми её подписями\n"
             "      (\"z1,z3/w2\"), по умолчанию (ends) стрелка на каждый вход;\n"
             "      с --dpi N (1..2400) разрешение рисунков png и jpeg в точках на дюйм\n",
             {listedWithOr(pictureExtensions())});
       }},
      {"show", showCommand,
       [] {
         return std::string(
             tr("  kviral-cli show ФАЙЛ [АВТОМАТ] [--format csv|md|latex|html]\n"
                "      вывести таблицы АВТОМАТА, как их показывает окно программы (\"-\" - не "
                "задано);\n"
                "      без --format простым текстом\n"));
       }},
      {"export", exportCommand,
       [] {
         return tr(
             "  kviral-cli export ФАЙЛ %1 [АВТОМАТ]\n"
             "      записать АВТОМАТ в формате %2 (формат по расширению ВЫХОДА)\n",
             {exportTargets(), exportNames()});
       }},
      {"reduce", reduceCommand,
       [] {
         return tr(
             "  kviral-cli reduce ФАЙЛ ВЫХОД [--json] [--explain] [--time-limit S]\n"
             "      точная минимизация с безразличными значениями: записать в ВЫХОД\n"
             "      автомат B с наименьшим числом состояний, который реализует автомат A\n"
             "      из ФАЙЛА (формат по расширению ВЫХОДА:\n"
             "      %1):\n"
             "      на каждом входном слове, пока A не прошёл по незаданному переходу,\n"
             "      выход B равен выходу A везде, где тот задан (у Мили выход шага по\n"
             "      незаданному переходу тоже; у Мура отметка состояния 1, а состояние,\n"
             "      в которое ведёт незаданный переход, свободно); незаданный выход A\n"
             "      допускает любой. Вывести число состояний, нижнюю границу и доказана\n"
             "      ли минимальность; с --explain также несовместимые пары с причиной,\n"
             "      совместимые пары, классы и таблицы B; с --json то же данными.\n"
             "      --time-limit S - предел поиска в секундах (по умолчанию 60): по его\n"
             "      истечении (или если задача слишком велика для поиска) записывается\n"
             "      лучший найденный автомат, код 7\n",
             {listedWithOr(extensionsOf([](const FileFormatInfo& info) {
               return info.format == FileFormat::Automaton || !info.saveName.empty();
             }))});
       }},
      {"synth", synthCommand,
       [] {
         return std::string(tr(
             "  kviral-cli synth ФАЙЛ [АВТОМАТ] [--encoding binary|gray|onehot|johnson|КОДЫ]\n"
             "           [--flip-flop d|t|jk|sr] [--dont-care] [--format text|md|latex|html|json]\n"
             "      синтез схемы АВТОМАТА: кодирование состояний (по умолчанию binary; КОДЫ -\n"
             "      файл с кодом состояния k в k-й строке, цифрами 0 и 1), таблица\n"
             "      возбуждения триггеров (по умолчанию d) и минимальные ДНФ каждого входа\n"
             "      триггеров и каждого бита y с числом произведений и литералов (точный\n"
             "      минимум до 10 переменных, эвристика выше). Вход x - IW = ceil(log2 I)\n"
             "      бит, входной сигнал k - число k-1; выход y - OW = ceil(log2 O) бит,\n"
             "      выходной сигнал k - число k-1. Незаданный переход оставляет в состоянии,\n"
             "      с --dont-care он безразличен; незаданный выход, лишние коды входа и\n"
             "      состояний безразличны\n"));
       }},
      {"hdl", hdlCommand,
       [] {
         return std::string(tr(
             "  kviral-cli hdl ФАЙЛ ВЫХОД.v|ВЫХОД.vhd [АВТОМАТ] [--style behavioral|structural]\n"
             "           [--encoding ...] [--flip-flop ...] [--dont-care] [--module ИМЯ]\n"
             "           [--testbench ТЕСТ.v|ТЕСТ.vhd (--suite НАБОР | --random N [--seed S])]\n"
             "      записать схему АВТОМАТА на Verilog (1364-2005) или VHDL (2008), язык по\n"
             "      расширению ВЫХОДА: behavioral (по умолчанию) - case по состояниям с их\n"
             "      кодами, structural - триггеры и минимальные уравнения (опции как в\n"
             "      synth). Модуль automaton (или ИМЯ) с портами clk, rst, x, y: фронт clk,\n"
             "      синхронный rst = 1 ведёт в состояние 1; y автомата Мили зависит от\n"
             "      состояния и x, y автомата Мура - только от состояния. С --testbench\n"
             "      записать тест tb на том же языке: сброс перед каждым словом НАБОРА\n"
             "      (или N случайных слов с зерном S, по умолчанию 1), сравнение y с\n"
             "      ожидаемым (незаданные выходы не проверяются) и строка\n"
             "      \"N passed, M failed\" в конце\n"));
       }},
      {"equiv", equivCommand,
       [] {
         return std::string(
             tr("  kviral-cli equiv ФАЙЛ1 ФАЙЛ2 [--json]\n"
                "      проверить, одинаково ли автоматы из двух файлов отвечают на каждое входное "
                "слово;\n"
                "      если нет, вывести кратчайшее слово с разными ответами (первое по алфавиту)\n"
                "      и оба ответа\n"));
       }},
      {"explain", explainCommand,
       [] {
         return std::string(
             tr("  kviral-cli explain ФАЙЛ [--format text|md|html|latex | --json]\n"
                "      показать по шагам, как автомат из ФАЙЛА преобразуется и минимизируется:\n"
                "      пары состояний, разбиения на классы, новые номера и удалённые состояния\n"));
       }},
      {"trace", traceCommand,
       [] {
         return std::string(
             tr("  kviral-cli trace ФАЙЛ СЛОВО [АВТОМАТ] [--json]\n"
                "      показать по шагам, как АВТОМАТ читает входное СЛОВО: состояние до шага,\n"
                "      входной сигнал, состояние после и выходной сигнал (у автомата Мура также\n"
                "      отметку состояния 1 до первого шага)\n"));
       }},
      {"test", testCommand,
       [] {
         return std::string(tr(
             "  kviral-cli test ФАЙЛ НАБОР [АВТОМАТ | --all] [--json] [--junit ОТЧЁТ.xml]\n"
             "      прогнать тесты из файла НАБОР: в каждой строке входное слово и ожидаемое\n"
             "      выходное слово через пробел, как их пишет word --plain (\"#\" - комментарий\n"
             "      до конца строки); сказать, какие тесты не пройдены и в каком символе\n"
             "      первое различие; с --all - на всех построенных автоматах;\n"
             "      с --junit записать отчёт JUnit XML в ОТЧЁТ.xml\n"));
       }},
      {"generate", generateCommand,
       [] {
         return tr(
             "  kviral-cli generate --kind mealy|moore --states N --inputs I --outputs O\n"
             "           [--redundant R] [--undefined P] [--task convert|minimize|all]\n"
             "           [--seed S] [--count K] ПАПКА\n"
             "      составить K вариантов заданий (по умолчанию 1): у каждого автомата\n"
             "      N состояний, все достижимы из состояния 1; у минимального автомата\n"
             "      того же вида N-R состояний (R по умолчанию 0); P процентов клеток\n"
             "      не задано (по умолчанию 0); преобразованию хватает %1 состояний;\n"
             "      никакие два варианта не эквивалентны. В ПАПКЕ: variant-01 ... с\n"
             "      task.mla или task.mra, answers/ (автоматы, как их записывает\n"
             "      process) и explanation.html; задания tasks.html и tasks.tex, ответы\n"
             "      answers.html и answers.tex. Задание convert - преобразовать,\n"
             "      minimize - минимизировать, all (по умолчанию) - всё сразу.\n"
             "      Одинаковые параметры и S дают те же файлы; без --seed зерно\n"
             "      выбирается случайно и выводится\n",
             {std::to_string(MaxTableSize)});
       }},
      {"grade", gradeCommand,
       [] {
         return std::string(
             tr("  kviral-cli grade ЗАДАНИЕ ОТВЕТ... [--expect АВТОМАТ | --dont-care]\n"
                "           [--csv ИТОГ.csv] [--json]\n"
                "      проверить каждый ОТВЕТ (файл автомата или папку с ними) по автомату,\n"
                "      который требует ЗАДАНИЕ (--expect; по умолчанию минимизированный\n"
                "      автомат того же вида): строка на ответ с видом, эквивалентностью,\n"
                "      кратчайшим различающим словом и обоими ответами на него, числом\n"
                "      состояний и оценкой: верно, не минимален, не эквивалентен, не тот вид\n"
                "      или ошибка файла; с --csv также записать строки в ИТОГ.csv (CSV,\n"
                "      UTF-8), с --json "
                "вывести их массивом JSON;\n"
                "      с --dont-care незаданные клетки ЗАДАНИЯ - безразличные значения\n"
                "      (как в reduce): ответ верен, если реализует\n"
                "      автомат ЗАДАНИЯ и в нём столько состояний, сколько находит reduce;\n"
                "      слово - кратчайшее, на котором ответ его не реализует\n"));
       }},
  }};
  return Commands;
}

ExitCode run(CommandContext& context, const Arguments& args) {
  if (args.empty()) return context.usageError(tr("не указана команда"));
  const std::string& name = args[0];
  if (name == "--help") {
    context.out << usageText();
    return ExitCode::Success;
  }
  const Arguments rest(args.begin() + 1, args.end());
  for (const CommandEntry& command : commands()) {
    if (command.name == name) return command.run(context, rest);
  }
  return context.usageError(tr("неизвестная команда «%1»", {name}));
}

}  // namespace

std::string usageText() {
  std::string text = tr("Использование:\n");
  for (const CommandEntry& command : commands()) text += command.usage();
  text +=
      tr("  kviral-cli --help\n"
         "      показать эту справку\n");
  text +=
      tr("\n"
         "ФАЙЛ: автомат %1, машина KISS2 (%2), JSON (%3) или JFLAP\n"
         "(%5: автоматы Мили и Мура; номера символов и состояний выводятся в stderr).\n"
         "АВТОМАТ: mealy, moore, min-mealy или min-moore; по умолчанию автомат того вида,\n"
         "что записан в ФАЙЛЕ.\n"
         "\n"
         "Коды завершения: 0 успех; 1 ошибка в командной строке; 2 ошибка ввода-вывода,\n"
         "ошибка в файле или ошибка программы dot; 3 преобразованию нужно больше\n"
         "%4 состояний; 4 неправильное входное слово (в НАБОРЕ - с номером строки);\n"
         "5 автоматы не эквивалентны или несравнимы, в grade - не все ответы верны;\n"
         "6 не пройден хотя бы один тест; 7 в reduce минимальность не доказана (вышло\n"
         "время или задача слишком велика). В generate невыполнимые параметры - ошибка\n"
         "в командной строке (1) с причиной.\n",
         {listedWithOr(extensionPatterns(FileFormat::Automaton)),
          joined(extensionPatterns(FileFormat::Kiss2), ", "),
          joined(extensionPatterns(FileFormat::Json), ", "), std::to_string(MaxTableSize),
          joined(extensionPatterns(FileFormat::Jflap), ", ")});
  return text;
}

ExitCode runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const std::filesystem::path& programDir) {
  CommandContext context{out, err, programDir, {}, AutomatonKind::Mealy, {}, {}};
  ExitCode code = run(context, args);
  // A result that did not reach its reader is no success.
  out.flush();
  if (!out && code != ExitCode::InputOutput) {
    err << ProgramName << ": " << tr("не удалось вывести результат") << "\n";
    code = ExitCode::InputOutput;
  }
  return code;
}

}  // namespace kviral
