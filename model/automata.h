// The four automata of the workspace and everything the program says of
// each: the only place that lists them. Every layer iterates over
// `Automata` or looks an automaton up with `infoOf`.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "translation/translation.h"

namespace kviral {

enum class AutomatonKind { Mealy, Moore };

enum class AutomatonId { Mealy, Moore, MinMealy, MinMoore };

inline constexpr std::size_t AutomatonCount = 4;

struct AutomatonInfo {
  AutomatonId id;
  AutomatonKind kind;
  std::string_view cliName;  // on the command line: "min-mealy"
  // Russian, translated where shown with tr():
  const char* name;  // inside a sentence: "минимизированный автомат Мили"
  const char* title;  // on its own: "Минимизированный автомат Мили"
};

inline constexpr std::array<AutomatonInfo, AutomatonCount> Automata{{
    {AutomatonId::Mealy, AutomatonKind::Mealy, "mealy", trNoop("автомат Мили"),
     trNoop("Автомат Мили")},
    {AutomatonId::Moore, AutomatonKind::Moore, "moore", trNoop("автомат Мура"),
     trNoop("Автомат Мура")},
    {AutomatonId::MinMealy, AutomatonKind::Mealy, "min-mealy",
     trNoop("минимизированный автомат Мили"), trNoop("Минимизированный автомат Мили")},
    {AutomatonId::MinMoore, AutomatonKind::Moore, "min-moore",
     trNoop("минимизированный автомат Мура"), trNoop("Минимизированный автомат Мура")},
}};

// The order in which "Сохранить все" asks for the four files.
inline constexpr std::array<AutomatonId, AutomatonCount> SaveAllOrder{
    AutomatonId::Mealy, AutomatonId::MinMealy, AutomatonId::Moore, AutomatonId::MinMoore};

constexpr const AutomatonInfo& infoOf(AutomatonId id) {
  return Automata[static_cast<std::size_t>(id)];
}

// The entered automaton of a kind: the one processing starts from.
constexpr AutomatonId enteredOf(AutomatonKind kind) {
  return kind == AutomatonKind::Mealy ? AutomatonId::Mealy : AutomatonId::Moore;
}

// The automaton a command-line name stands for.
constexpr std::optional<AutomatonId> automatonNamed(std::string_view cliName) {
  for (const AutomatonInfo& info : Automata) {
    if (info.cliName == cliName) return info.id;
  }
  return std::nullopt;
}

}  // namespace kviral
