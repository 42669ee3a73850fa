// Writing one of the workspace's automata in any format the program writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "model/automata.h"
#include "model/result.h"
#include "model/workspace.h"

namespace kviral {

enum class SaveFormat {
  Automaton,  // *.mla or *.mra by the automaton's kind
  Kiss2,
  Json,
  Csv,
  Markdown,
  Latex,
  Html,
};

// The format a name's extension stands for, in any letter case: .mla and
// .mra, .kiss2 and .kiss, .json, .csv, .md, .tex, .html and .htm; nothing
// for any other name. A name the user typed chooses the format by it.
std::optional<SaveFormat> saveFormatOf(const std::filesystem::path& path);

// The exact text of the file.
std::string savedText(const Workspace& workspace, AutomatonId id, SaveFormat format);

// Saves atomically: on failure the file at path keeps its earlier content.
// Errors read «Не удалось сохранить файл "P": <detail>».
Result<void> saveAutomatonAs(const Workspace& workspace, AutomatonId id, SaveFormat format,
                             const std::filesystem::path& path);

}  // namespace kviral
