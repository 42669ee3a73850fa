#include "report/user_texts.h"

#include <vector>

namespace kviral {

std::string needsMoreStatesText(Needer who, std::string_view between) {
  std::string text;
  switch (who) {
    case Needer::Conversion:
      text = "преобразованию";
      break;
    case Needer::ForIt:
      text = "для него";
      break;
    case Needer::ForThem:
      text = "для них";
      break;
  }
  return text + " нужно больше" + std::string(between) + std::to_string(MaxTableSize) +
         " состояний";
}

std::string notBuiltText(std::string_view name) {
  return std::string(name) + " не построен";
}

std::string notBuiltText(std::string_view name, Needer who) {
  return notBuiltText(name) + ": " + needsMoreStatesText(who);
}

std::string processFailureText(const ProcessResult& result) {
  std::vector<std::string_view> names;
  for (const AutomatonInfo& info : Automata)
    if (result.hasFailed(info.id)) names.push_back(info.name);
  if (names.empty()) return {};
  if (names.size() == 1) {
    return "Не удалось построить " + std::string(names.front()) + ": " +
           needsMoreStatesText(Needer::ForIt) +
           ". Его таблица оставлена пустой. Остальные автоматы сформированы.";
  }
  std::string listed;
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    if (i > 0) listed += ", ";
    listed += names[i];
  }
  return "Не удалось построить " + listed + " и " + std::string(names.back()) + ": " +
         needsMoreStatesText(Needer::ForThem) +
         ". Их таблицы оставлены пустыми. Остальные автоматы сформированы.";
}

std::string differentInputCountsText(int first, int second) {
  return "разное число входных сигналов (" + std::to_string(first) + " и " +
         std::to_string(second) + ")";
}

std::string outputWordText(const WordTranslation& translation) {
  return translation.valid ? translation.output : std::string(WrongInputWordText);
}

std::string saveTitleOf(AutomatonId id) {
  return "Сохранить " + std::string(infoOf(id).name) + "...";
}

std::string withFullStop(std::string text) {
  if (text.empty() || text.back() != '.') text += '.';
  return text;
}

}  // namespace kviral
