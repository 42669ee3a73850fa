// The messages that end the processing command.
#pragma once

#include <QString>

#include "model/workspace.h"

namespace kviral {

inline constexpr char ProcessTitle[] = "Преобразование...";
inline constexpr char ProcessDoneText[] =
    "Преобразование автоматов завершенно. Минимизированные автоматы сформированны.";

// Names the automata a run could not build and why; empty when all were
// built.
QString ProcessFailureText(const TProcessResult& Result);

// Why the automaton Id cannot be saved or drawn: the last run could not
// build it.
QString NotBuiltText(TAutomatonId Id);

}  // namespace kviral
