// Writing one of the workspace's automata in any format the program writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "files/file_extras.h"
#include "files/file_formats.h"
#include "model/automata.h"
#include "model/result.h"
#include "model/workspace.h"

namespace kviral {

// The format a name's extension stands for, in any letter case, when an
// automaton can be saved in it (Automaton, written *.mla or *.mra by the
// automaton's kind, or one with a saveName in FileFormats); nothing for any
// other name. A name the user typed chooses the format by it.
std::optional<FileFormat> saveFormatOf(const std::filesystem::path& path);

// The exact text of the file; format is one saveFormatOf gives. extras:
// those of the file the window stands for, used by the formats that carry
// names and places (JFLAP), as far as they hold for id (extrasOf).
std::string savedText(const Workspace& workspace, AutomatonId id, FileFormat format,
                      const FileExtras& extras = {});

// Saves atomically: on failure the file at path keeps its earlier content.
// Errors read «Не удалось сохранить файл "P": <detail>».
Result<void> saveAutomatonAs(const Workspace& workspace, AutomatonId id, FileFormat format,
                             const std::filesystem::path& path, const FileExtras& extras = {});

}  // namespace kviral
