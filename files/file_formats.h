// Every kind of file the program reads or writes: its extensions, how its
// dialogs name it and what reads or writes it. The only place that lists
// them: the dialogs' filters, kviral-cli's help and the choice of a format
// by a file's name are all derived from FileFormats.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/automata.h"
#include "translation/translation.h"

namespace kviral {

enum class FileFormat {
  Automaton,
  Kiss2,
  Json,
  Jflap,
  Csv,
  Markdown,
  Latex,
  Html,
  Svg,
  Png,
  Pdf,
  Jpeg,
  Dot
};

// How much of a file its reader takes before refusing it as too large (a
// link to /dev/zero, say). An automaton file is read number by number, and
// blanks between them are free; KISS2, JSON and JFLAP texts are read whole before
// they are parsed.
inline constexpr long long MaxAutomatonFileBytes = 64LL * 1024 * 1024;
inline constexpr long long MaxTextFileBytes = 4LL * 1024 * 1024;

struct FileFormatInfo {
  FileFormat format;
  // Without the dot, in the order filters list them; a name with any of
  // them, in any letter case, is taken for the format.
  std::array<std::string_view, 2> extensions;
  // Given to a file saved without an extension; an automaton file's comes
  // from its kind (automatonExtension).
  std::string_view written;
  long long maxReadBytes;            // 0: the program does not read it
  std::string_view loadName;         // in the load dialog's filters
  std::string_view saveName;         // in the automaton save dialog's
  std::string_view graphName;        // in the graph's save dialog's
  std::string_view explanationName;  // in the explanation's save dialog's
  std::string_view renderer;         // Graphviz dot's name (-T) of a picture
  bool exported;                     // written by kviral-cli export
};

// clang-format off
inline constexpr std::array<FileFormatInfo, 13> FileFormats{{
    {FileFormat::Automaton, {"mla", "mra"}, "", MaxAutomatonFileBytes, "", "", "", "", "", false},
    {FileFormat::Kiss2, {"kiss", "kiss2"}, "kiss2", MaxTextFileBytes, trNoop("Автоматы KISS2"), "KISS2", "", "", "", true},
    {FileFormat::Json, {"json"}, "json", MaxTextFileBytes, trNoop("Автоматы JSON"), "JSON", "", "", "", true},
    {FileFormat::Jflap, {"jff"}, "jff", MaxTextFileBytes, trNoop("Автоматы JFLAP"), "JFLAP", "", "", "", true},
    {FileFormat::Csv, {"csv"}, "csv", 0, "", trNoop("Таблицы CSV"), "", "", "", false},
    {FileFormat::Markdown, {"md"}, "md", 0, "", trNoop("Таблицы Markdown"), "", "", "", false},
    {FileFormat::Latex, {"tex"}, "tex", 0, "", trNoop("Таблицы LaTeX"), trNoop("Рисунок TikZ"), trNoop("Документ LaTeX"), "", false},
    {FileFormat::Html, {"html", "htm"}, "html", 0, "", trNoop("Таблицы HTML"), "", trNoop("Страница HTML"), "", false},
    {FileFormat::Svg, {"svg"}, "svg", 0, "", "", trNoop("Рисунок SVG"), "", "svg", false},
    {FileFormat::Png, {"png"}, "png", 0, "", "", trNoop("Рисунок PNG"), "", "png", false},
    {FileFormat::Pdf, {"pdf"}, "pdf", 0, "", "", trNoop("Документ PDF"), "", "pdf", false},
    {FileFormat::Jpeg, {"jpg", "jpeg"}, "jpg", 0, "", "", trNoop("Рисунок JPEG"), "", "jpg", false},
    {FileFormat::Dot, {"dot"}, "dot", 0, "", "", trNoop("Описание графа DOT"), "", "", false},
}};
// clang-format on

constexpr const FileFormatInfo& infoOf(FileFormat format) {
  return FileFormats[static_cast<std::size_t>(format)];
}

// The extension of an automaton file of a kind, without the dot.
constexpr std::string_view automatonExtension(AutomatonKind kind) {
  return infoOf(FileFormat::Automaton).extensions[kind == AutomatonKind::Mealy ? 0 : 1];
}

// The file `kviral-cli process` writes the automaton id to: "min-mealy.mla".
// "*.kiss", "*.kiss2": the patterns of a format's extensions.
std::vector<std::string> extensionPatterns(FileFormat format);

std::string automatonFileName(AutomatonId id);

// In lower case (ASCII letters only), without the dot.
std::string lowerCase(std::string_view text);

// The format an extension (without the dot, any letter case) stands for.
std::optional<FileFormat> formatOfExtension(std::string_view extension);
// The format the name's extension stands for; nothing for any other name.
std::optional<FileFormat> formatOfName(const std::filesystem::path& path);

// A dialog's filter, "Таблицы CSV (*.csv)", and the format it saves in.
struct FormatFilter {
  std::string text;
  FileFormat format;
  bool operator==(const FormatFilter&) const = default;
};

// The filters of the load dialog: the automaton files' own (both kinds, the
// Mealy one, the Moore one, any file), then every other format read.
std::vector<FormatFilter> loadFilters();
// The filters of the automaton save dialog: the automaton files' own, then
// every other format it saves in, each with its written extension only.
std::vector<FormatFilter> saveFilters();
// The filters of the graph's and the explanation's save dialogs. The
// graph's lists the pictures, then TikZ and the DOT description; the
// explanation's starts with the HTML page.
std::vector<FormatFilter> graphFilters();
std::vector<FormatFilter> explanationFilters();
// The automaton files' own filter of a kind, in loadFilters and saveFilters.
int filterOfKind(AutomatonKind kind);

// Items as a Russian list: "a, b или c".
std::string listedWithOr(const std::vector<std::string>& items);
// The extensions of the formats that pass, with the dot: ".svg", ".png", ...
// (written: only the one each gets when saved).
template <typename Pass>
std::vector<std::string> extensionsOf(Pass pass, bool written = false) {
  std::vector<std::string> extensions;
  for (const FileFormatInfo& info : FileFormats) {
    if (!pass(info)) continue;
    if (written) {
      extensions.push_back("." + std::string(info.written));
      continue;
    }
    for (const std::string_view extension : info.extensions)
      if (!extension.empty()) extensions.push_back("." + std::string(extension));
  }
  return extensions;
}

}  // namespace kviral
