// The main window's own texts that are made from the outcome of a command.
#pragma once

#include <QString>

#include "model/automata.h"
#include "model/result.h"
#include "model/workspace.h"

namespace kviral {

class UserDialogs;

inline constexpr char ProgramTitle[] = "КВИРАЛ";
inline constexpr char ProcessTitle[] = "Преобразование...";
inline constexpr char ProcessDoneText[] =
    "Преобразование автоматов завершенно. Минимизированные автоматы сформированны.";

// Names the automata a run could not build and why; empty when all were
// built.
QString processFailureText(const ProcessResult& result);

// Why the automaton id cannot be saved or drawn: the last run could not
// build it.
QString notBuiltText(AutomatonId id);

// Tells the user when the last run could not build the automaton id: true
// when it was not built.
bool reportNotBuilt(UserDialogs& dialogs, const Workspace& workspace, AutomatonId id);

// The program's error box: its title and the text with a full stop.
void showErrorBox(UserDialogs& dialogs, const QString& text);
void showErrorBox(UserDialogs& dialogs, const Error& error);

}  // namespace kviral
