// word FILE WORD [--plain]: translate an input word with the Mealy automaton.
#include "cli/command.h"
#include "model/word.h"
#include "report/user_texts.h"
#include "translation/translation.h"

namespace kviral {

// FILE must be the first argument, --plain may come anywhere after it, and exactly one word is
// taken. The translation always uses the Mealy automaton. The output word is printed even when the
// translation is invalid, and the exit code is then BadWord.
ExitCode wordCommand(CommandContext& context, const Arguments& args) {
  if (args.empty()) return context.usageError(tr("word: нужны ФАЙЛ и СЛОВО"));
  bool plain = false;
  std::optional<std::string> inputWord;
  for (std::size_t index = 1; index < args.size(); ++index) {
    if (args[index] == "--plain") {
      plain = true;
    } else if (!inputWord) {
      inputWord = args[index];
    } else {
      return context.usageError(tr("word: нужно одно СЛОВО"));
    }
  }
  if (!inputWord) return context.usageError(tr("word: нужно СЛОВО"));
  if (!context.loadAndProcess(args[0])) return ExitCode::InputOutput;
  const WordTranslation translation = translateWord(context.workspace.mealy, *inputWord, !plain);
  context.out << outputWordText(translation) << "\n";
  return translation.valid ? ExitCode::Success : ExitCode::BadWord;
}

}  // namespace kviral
