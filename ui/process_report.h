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

}  // namespace kviral
