#include "files/save_as.h"

#include "files/automaton_file.h"
#include "files/automaton_json.h"
#include "report/automaton_tables.h"
#include "files/file_error.h"
#include "files/kiss2.h"
#include "files/load.h"
#include "files/text_file.h"

namespace kviral {

namespace {

TableFormat tableFormatOf(SaveFormat format) {
  switch (format) {
    case SaveFormat::Csv:
      return TableFormat::Csv;
    case SaveFormat::Markdown:
      return TableFormat::Markdown;
    case SaveFormat::Latex:
      return TableFormat::Latex;
    default:
      return TableFormat::Html;
  }
}

}  // namespace

std::optional<SaveFormat> saveFormatOf(const std::filesystem::path& path) {
  static constexpr std::pair<std::string_view, SaveFormat> Extensions[] = {
      {".mla", SaveFormat::Automaton}, {".mra", SaveFormat::Automaton},
      {".kiss2", SaveFormat::Kiss2},   {".kiss", SaveFormat::Kiss2},
      {".json", SaveFormat::Json},     {".csv", SaveFormat::Csv},
      {".md", SaveFormat::Markdown},   {".tex", SaveFormat::Latex},
      {".html", SaveFormat::Html},     {".htm", SaveFormat::Html},
  };
  const std::string extension = lowerCaseExtension(path);
  for (const auto& [name, format] : Extensions) {
    if (extension == name) return format;
  }
  return std::nullopt;
}

std::string savedText(const Workspace& workspace, AutomatonId id, SaveFormat format) {
  switch (format) {
    case SaveFormat::Automaton:
      return workspace.visit(id, [](const auto& automaton) { return fileText(automaton); });
    case SaveFormat::Kiss2:
      return workspace.visit(id, [](const auto& automaton) { return kiss2Text(automaton); });
    case SaveFormat::Json:
      return workspace.visit(id, [](const auto& automaton) { return automatonJson(automaton); });
    case SaveFormat::Csv:
    case SaveFormat::Markdown:
    case SaveFormat::Latex:
    case SaveFormat::Html:
      break;
  }
  return tablesText(workspace, id, tableFormatOf(format));
}

Result<void> saveAutomatonAs(const Workspace& workspace, AutomatonId id, SaveFormat format,
                             const std::filesystem::path& path) {
  if (Result<void> written = writeTextFileAtomically(path, savedText(workspace, id, format));
      !written) {
    return fileError(SaveFailedText, path, written.error());
  }
  return {};
}

}  // namespace kviral
