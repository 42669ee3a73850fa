// Loading an automaton from a file of any format the program reads; the
// file name's extension chooses the format.
#pragma once

#include <filesystem>
#include <string>

#include "files/file_extras.h"
#include "files/file_formats.h"
#include "model/result.h"
#include "model/workspace.h"

namespace kviral {

// The format the file is read in, by its extension in any letter case:
// Kiss2, Json or Jflap, and Automaton (*.mla / *.mra) for any other name, whose
// content then decides the kind.
FileFormat fileFormatOf(const std::filesystem::path& path);

// The whole of a file as it is, up to MaxTextFileBytes. Errors carry the
// system's text only; the caller names the file.
Result<std::string> readTextFile(const std::filesystem::path& path);

// A file's automaton with what the file said besides it.
struct LoadedFile {
  AnyAutomaton automaton;
  FileExtras extras;  // empty for the formats without names or places
  std::string note;   // told to the user after loading; empty when nothing is
};

// Reads the file in its format, with its extras and note. Errors as
// loadAutomaton's.
Result<LoadedFile> loadFile(const std::filesystem::path& path, const Workspace& previous);

// Reads the file in its format. Errors read «Не удалось загрузить файл "P":
// <detail>». Only *.mla / *.mra start from `previous` (see
// loadAutomatonFile); nothing of the caller changes.
Result<AnyAutomaton> loadAutomaton(const std::filesystem::path& path, const Workspace& previous);

}  // namespace kviral
