// equiv FILE1 FILE2 [--json]: whether the automata of two files answer every
// input word alike, and if not, the first word they answer apart.
#include "cli/command.h"
#include "model/equivalence.h"
#include "report/explanation.h"
#include "report/user_texts.h"
#include "translation/translation.h"

namespace kviral {

ExitCode equivCommand(CommandContext& context, const Arguments& args) {
  bool json = false;
  std::vector<std::string> files;
  for (const std::string& arg : args) {
    if (arg == "--json") {
      json = true;
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) return context.usageError(tr("equiv: нужны ФАЙЛ1 и ФАЙЛ2"));
  // Each as its file holds it: nothing is processed.
  const std::optional<AnyAutomaton> first = context.loadFile(files[0]);
  if (!first) return ExitCode::InputOutput;
  const std::optional<AnyAutomaton> second = context.loadFile(files[1]);
  if (!second) return ExitCode::InputOutput;

  const Equivalence result = checkEquivalence(*first, *second);
  if (json) {
    context.out << equivalenceJson(result);
  } else {
    context.out << (result.equivalent ? tr("эквивалентны") : tr("не эквивалентны")) << "\n";
    if (!result.comparable) {
      context.out << tr("не сравнимы: у автоматов %1",
                        {differentInputCountsText(inputCountOf(*first), inputCountOf(*second))})
                  << "\n";
    } else if (!result.equivalent) {
      context.out << tr("входное слово: %1", {wordText(result.word)}) << "\n"
                  << files[0] << ": " << wordText(result.outputs[0]) << "\n"
                  << files[1] << ": " << wordText(result.outputs[1]) << "\n";
    }
  }
  return result.equivalent ? ExitCode::Success : ExitCode::NotEquivalent;
}

}  // namespace kviral
