#include "model/word.h"

#include <algorithm>

#include "model/text_to_number.h"

namespace kviral {

namespace {

int SymbolLength(int Count) {
  return Count < 10 ? 1 : 2;
}

// Zero-padded to Length; an undefined output shows the mark once per place.
std::string OutputSymbol(TNumber Output, int Length) {
  if (Output == 0) {
    std::string mark;
    for (int i = 0; i < Length; ++i) mark += UndefinedMark;
    return mark;
  }
  std::string text = std::to_string(Output);
  if (static_cast<int>(text.size()) < Length) text.insert(0, Length - text.size(), '0');
  return text;
}

}  // namespace

TWordTranslation TranslateWord(TMealyAutomaton& Automaton, std::string_view Word, bool Formatted) {
  TWordTranslation result;
  Automaton.SetCurrentState(1);
  const int inputs = Automaton.GetInputCount();
  result.InputSymbolLength = SymbolLength(inputs);
  result.OutputSymbolLength = SymbolLength(Automaton.GetOutputCount());
  result.Output = WrongInputWordText;

  const std::size_t length = static_cast<std::size_t>(result.InputSymbolLength);
  if (Word.empty() || Word.size() % length != 0) return result;
  // Symbols are counted in characters; outside ASCII a byte is not one, and
  // no such character could be part of a number anyway.
  if (std::any_of(Word.begin(), Word.end(), [](char c) { return (c & 0x80) != 0; })) {
    return result;
  }

  std::string output;
  for (std::size_t pos = 0; pos < Word.size(); pos += length) {
    const auto input = TextToNumber(Word.substr(pos, length));
    if (!input || *input < 1 || *input > inputs) return result;
    TNumber next = 0;
    TNumber out = 0;
    Automaton.Step(static_cast<TNumber>(*input), next, out);
    if (Formatted) output += ' ';
    output += OutputSymbol(out, result.OutputSymbolLength);
  }
  result.Output = std::move(output);
  result.Valid = true;
  return result;
}

}  // namespace kviral
