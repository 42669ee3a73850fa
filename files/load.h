// Loading an automaton from a file of any format the program reads; the
// file name's extension chooses the format.
#pragma once

#include <filesystem>
#include <string>

#include "model/result.h"
#include "model/workspace.h"

namespace kviral {

enum class FileFormat {
  Automaton,  // *.mla / *.mra, and any other name: the file's kind decides
  Kiss2,      // *.kiss, *.kiss2
  Json,       // *.json
};

// By extension, without regard to letter case.
FileFormat fileFormatOf(const std::filesystem::path& path);

// The extension with its dot, in lower case: ".kiss2" for "M.KISS2".
std::string lowerCaseExtension(const std::filesystem::path& path);

// Reads the file in its format. Errors read «Не удалось загрузить файл "P":
// <detail>». Only *.mla / *.mra start from `previous` (see
// loadAutomatonFile); nothing of the caller changes.
Result<AnyAutomaton> loadAutomaton(const std::filesystem::path& path, const Workspace& previous);

}  // namespace kviral
