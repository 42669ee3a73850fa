/*
 * Maps a file name to a save format, turns one automaton of the workspace into that format's text
 * and writes it atomically. The Automaton, KISS2, JSON and JFLAP texts come from their writers
 * through Workspace::visit, which hands each writer the automaton as its own type. Every other
 * format is a table written by tablesText.
 */
#include "files/save_as.h"

#include "files/automaton_file.h"
#include "files/automaton_json.h"
#include "files/file_error.h"
#include "files/jflap.h"
#include "files/kiss2.h"
#include "files/text_file.h"
#include "report/automaton_tables.h"

namespace kviral {

namespace {

// Csv, Markdown and Latex keep their own table format, and every other format gives Html.
TableFormat tableFormatOf(FileFormat format) {
  switch (format) {
    case FileFormat::Csv:
      return TableFormat::Csv;
    case FileFormat::Markdown:
      return TableFormat::Markdown;
    case FileFormat::Latex:
      return TableFormat::Latex;
    default:
      return TableFormat::Html;
  }
}

}  // namespace

std::optional<FileFormat> saveFormatOf(const std::filesystem::path& path) {
  const std::optional<FileFormat> named = formatOfName(path);
  // Automaton can always be saved; any other recognised format only when its info has a saveName.
  if (!named || (*named != FileFormat::Automaton && infoOf(*named).saveName.empty()))
    return std::nullopt;
  return named;
}

std::string savedText(const Workspace& workspace, AutomatonId id, FileFormat format,
                      const FileExtras& extras) {
  switch (format) {
    case FileFormat::Automaton:
      return workspace.visit(id, [](const auto& automaton) { return fileText(automaton); });
    case FileFormat::Kiss2:
      return workspace.visit(id, [](const auto& automaton) { return kiss2Text(automaton); });
    case FileFormat::Json:
      return workspace.visit(id, [](const auto& automaton) { return automatonJson(automaton); });
    case FileFormat::Jflap:
      // JFLAP gets only the part of the extras that holds for this id.
      return workspace.visit(id, [&extras, id](const auto& automaton) {
        return jflapText(automaton, extrasOf(extras, id));
      });
    default:
      break;
  }
  // Every format not handled above is a table format.
  return tablesText(workspace, id, tableFormatOf(format));
}

Result<void> saveAutomatonAs(const Workspace& workspace, AutomatonId id, FileFormat format,
                             const std::filesystem::path& path, const FileExtras& extras) {
  if (Result<void> written =
          writeTextFileAtomically(path, savedText(workspace, id, format, extras));
      !written) {
    return fileError(SaveFailedText, path, written.error());
  }
  return {};
}

}  // namespace kviral
