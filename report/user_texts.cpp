#include "report/user_texts.h"

#include <vector>

#include "translation/translation.h"

namespace kviral {

std::string notBuiltText(std::string_view name, Needer who) {
  const std::string limit = std::to_string(MaxTableSize);
  switch (who) {
    case Needer::Conversion:
      break;
    case Needer::ForIt:
      return tr("%1 не построен: для него нужно больше %2 состояний", {name, limit});
    case Needer::ForThem:
      return tr("%1 не построен: для них нужно больше %2 состояний", {name, limit});
  }
  return tr("%1 не построен: преобразованию нужно больше %2 состояний", {name, limit});
}

std::string joined(const std::vector<std::string>& items, std::string_view between) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += between;
    text += items[i];
  }
  return text;
}

std::string processFailureText(const ProcessResult& result) {
  std::vector<std::string_view> names;
  for (const AutomatonInfo& info : Automata)
    if (result.hasFailed(info.id)) names.emplace_back(tr(info.name));
  if (names.empty()) return {};
  const std::string limit = std::to_string(MaxTableSize);
  if (names.size() == 1) {
    return tr(
        "Не удалось построить %1: для него нужно больше %2 состояний. Его таблица оставлена "
        "пустой. Остальные автоматы сформированы.",
        {names.front(), limit});
  }
  std::string listed;
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    if (i > 0) listed += ", ";
    listed += names[i];
  }
  return tr(
      "Не удалось построить %1 и %2: для них нужно больше %3 состояний. Их таблицы "
      "оставлены пустыми. Остальные автоматы сформированы.",
      {listed, names.back(), limit});
}

std::string differentInputCountsText(int first, int second) {
  return tr("разное число входных сигналов (%1 и %2)",
            {std::to_string(first), std::to_string(second)});
}

std::string wordFaultText(const WordReading& reading, std::string_view word, WordRole role) {
  std::string what = role == WordRole::Input ? tr("входное слово «%1»", {word})
                                             : tr("ожидаемое слово «%1»", {word});
  const std::string width = std::to_string(reading.width);
  const std::size_t start = (reading.faultySymbol - 1) * static_cast<std::size_t>(reading.width);
  const std::string symbol =
      reading.faultySymbol == 0 ? std::string() : std::string(word.substr(start, reading.width));
  const std::string index = std::to_string(reading.faultySymbol);
  switch (reading.fault) {
    case WordFault::None:
      break;
    case WordFault::Empty:
      return tr("%1: пустое слово", {what});
    case WordFault::Length:
      return tr("%1: длина не кратна %2 - столько знаков в каждом символе", {what, width});
    case WordFault::NotANumber:
      return tr("%1: символ %2 («%3») - не число", {what, index, symbol});
    case WordFault::OutOfRange:
      return role == WordRole::Input
                 ? tr("%1: символ %2 («%3») - нет такого входного сигнала", {what, index, symbol})
                 : tr("%1: символ %2 («%3») - нет такого выходного сигнала", {what, index, symbol});
  }
  return what;
}

std::string outputWordText(const WordTranslation& translation) {
  return translation.valid ? translation.output : std::string(tr(WrongInputWordText.data()));
}

std::string saveTitleOf(AutomatonId id) {
  return tr("Сохранить %1...", {tr(infoOf(id).name)});
}

std::string withFullStop(std::string text) {
  if (text.empty() || text.back() != '.') text += '.';
  return text;
}

}  // namespace kviral
