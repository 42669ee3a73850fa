// hdl FILE OUT.v|OUT.vhd [AUTOMATON] [--style behavioral|structural]
// [--encoding ...] [--flip-flop ...] [--dont-care] [--module NAME]
// [--testbench TB.v|TB.vhd (--suite SUITE | --random N [--seed S])]: the
// design in Verilog or VHDL and, when asked, its testbench.
#include <charconv>

#include "cli/command.h"
#include "cli/synth_options.h"
#include "files/file_error.h"
#include "files/test_suite.h"
#include "files/text_file.h"
#include "report/hdl.h"
#include "translation/translation.h"

namespace kviral {

namespace {

struct Options {
  Arguments chosen;  // FILE [AUTOMATON]
  std::filesystem::path out;
  HdlLanguage language = HdlLanguage::Verilog;
  HdlOptions hdl;
  SynthChoice choice;
  std::optional<std::filesystem::path> testbench;
  std::optional<std::string> suite;
  std::optional<int> random;
  std::uint64_t seed = 1;
};

std::optional<HdlLanguage> languageOf(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  if (extension == ".v") return HdlLanguage::Verilog;
  if (extension == ".vhd" || extension == ".vhdl") return HdlLanguage::Vhdl;
  return std::nullopt;
}

template <typename T>
std::optional<T> numberOf(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::variant<Options, std::string> optionsOf(const Arguments& args) {
  Options options;
  Arguments positional;
  for (std::size_t index = 0; index < args.size(); ++index) {
    if (auto reason = takeSynthOption(args, index, options.choice, "hdl")) {
      if (!reason->empty()) return *reason;
      continue;
    }
    const std::string& arg = args[index];
    if (arg != "--style" && arg != "--module" && arg != "--testbench" && arg != "--suite" &&
        arg != "--random" && arg != "--seed") {
      positional.push_back(arg);
      continue;
    }
    if (++index == args.size()) return tr("hdl: после %1 нужно значение", {arg});
    const std::string& text = args[index];
    if (arg == "--style") {
      if (text != "behavioral" && text != "structural")
        return tr("hdl: --style - behavioral или structural, а не «%1»", {text});
      options.hdl.style = text == "behavioral" ? HdlStyle::Behavioral : HdlStyle::Structural;
    } else if (arg == "--module") {
      if (!isHdlName(text)) return tr("hdl: «%1» не годится в имя модуля", {text});
      options.hdl.module = text;
    } else if (arg == "--testbench") {
      options.testbench = text;
    } else if (arg == "--suite") {
      options.suite = text;
    } else if (arg == "--random") {
      const auto count = numberOf<int>(text);
      if (!count || *count < 1 || *count > MaxRandomWords)
        return tr("hdl: --random - число слов от 1 до %1, а не «%2»",
                  {std::to_string(MaxRandomWords), text});
      options.random = *count;
    } else {
      const auto seed = numberOf<std::uint64_t>(text);
      if (!seed) return tr("hdl: --seed - целое число без знака, а не «%1»", {text});
      options.seed = *seed;
    }
  }
  if (positional.size() < 2 || positional.size() > 3)
    return std::string(tr("hdl: нужны ФАЙЛ, ВЫХОД и, может быть, автомат"));
  options.out = positional[1];
  const auto language = languageOf(options.out);
  if (!language) return std::string(tr("hdl: ВЫХОД должен оканчиваться на .v или .vhd"));
  options.language = *language;
  options.chosen = {positional[0]};
  if (positional.size() == 3) options.chosen.push_back(positional[2]);
  if (options.testbench) {
    if (languageOf(*options.testbench) != options.language)
      return std::string(tr("hdl: тест пишется на том же языке, что и ВЫХОД"));
    if (options.suite.has_value() == options.random.has_value())
      return std::string(tr("hdl: для --testbench нужен ровно один из --suite и --random"));
  } else if (options.suite || options.random) {
    return std::string(tr("hdl: --suite и --random нужны только с --testbench"));
  }
  return options;
}

Result<void> writeFile(const std::filesystem::path& path, const std::string& text) {
  const Result<void> written = writeTextFile(path, text);
  if (!written) return fileError(SaveFailedText, path, written.error());
  return {};
}

}  // namespace

ExitCode hdlCommand(CommandContext& context, const Arguments& args) {
  const auto parsed = optionsOf(args);
  if (const auto* reason = std::get_if<std::string>(&parsed)) return context.usageError(*reason);
  const auto& options = std::get<Options>(parsed);
  const auto chosen = context.loadChosen(options.chosen, 1, "hdl");
  if (const auto* code = std::get_if<ExitCode>(&chosen)) return *code;
  const AutomatonId id = std::get<AutomatonId>(chosen);
  auto made = synthesisOf(context, id, options.choice);
  if (const auto* code = std::get_if<ExitCode>(&made)) return *code;
  const Synthesis& synthesis = std::get<Synthesis>(made);

  if (Result<void> written =
          writeFile(options.out, hdlDesign(synthesis, options.language, options.hdl));
      !written)
    return context.fileError(written.error());
  if (!options.testbench) return ExitCode::Success;

  Result<std::vector<TestbenchCase>> cases = std::vector<TestbenchCase>{};
  if (options.random) {
    cases = randomTestbenchCases(context.workspace, id, *options.random, options.seed,
                                 options.choice.dontCare);
  } else {
    const Result<TestSuite> suite = loadTestSuite(*options.suite);
    if (!suite) return context.fileError(suite.error());
    cases = suiteTestbenchCases(context.workspace, id, *suite, options.choice.dontCare);
    if (!cases) {
      context.err << ProgramName << ": " << cases.error().message << "\n";
      return ExitCode::BadWord;
    }
  }
  const std::string bench = hdlTestbench(synthesis, *cases, options.language, options.hdl);
  if (Result<void> written = writeFile(*options.testbench, bench); !written)
    return context.fileError(written.error());
  return ExitCode::Success;
}

}  // namespace kviral
