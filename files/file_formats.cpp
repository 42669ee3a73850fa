#include "files/file_formats.h"

#include <algorithm>

#include "report/user_texts.h"

namespace kviral {

namespace {

// "*.kiss *.kiss2".
std::string patterns(const FileFormatInfo& info) {
  return joined(extensionPatterns(info.format), " ");
}

// name is translated here: the table keeps the Russian names.
std::string filter(std::string_view name, std::string_view patterns) {
  return tr(std::string(name)) + " (" + std::string(patterns) + ")";
}

std::vector<FormatFilter> automatonFileFilters() {
  return {
      {filter(trNoop("Мили или Мура"), patterns(infoOf(FileFormat::Automaton))),
       FileFormat::Automaton},
      {filter(trNoop("Автоматы Мили"),
              "*." + std::string(automatonExtension(AutomatonKind::Mealy))),
       FileFormat::Automaton},
      {filter(trNoop("Автоматы Мура"),
              "*." + std::string(automatonExtension(AutomatonKind::Moore))),
       FileFormat::Automaton},
      {filter(trNoop("Все файлы"), "*"), FileFormat::Automaton},
  };
}

// The formats with a name in a dialog, each with all its extensions.
std::vector<FormatFilter> filtersNamed(std::string_view FileFormatInfo::*name) {
  std::vector<FormatFilter> filters;
  for (const FileFormatInfo& info : FileFormats)
    if (!(info.*name).empty()) filters.push_back({filter(info.*name, patterns(info)), info.format});
  return filters;
}

}  // namespace

std::vector<std::string> extensionPatterns(FileFormat format) {
  std::vector<std::string> patterns;
  for (const std::string_view extension : infoOf(format).extensions)
    if (!extension.empty()) patterns.push_back("*." + std::string(extension));
  return patterns;
}

std::string automatonFileName(AutomatonId id) {
  const AutomatonInfo& info = infoOf(id);
  return std::string(info.cliName) + "." + std::string(automatonExtension(info.kind));
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::optional<FileFormat> formatOfExtension(std::string_view extension) {
  const std::string lower = lowerCase(extension);
  for (const FileFormatInfo& info : FileFormats) {
    for (const std::string_view known : info.extensions)
      if (!known.empty() && lower == known) return info.format;
  }
  return std::nullopt;
}

std::optional<FileFormat> formatOfName(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  if (extension.empty()) return std::nullopt;
  return formatOfExtension(std::string_view(extension).substr(1));
}

std::vector<FormatFilter> loadFilters() {
  std::vector<FormatFilter> filters = automatonFileFilters();
  for (FormatFilter& other : filtersNamed(&FileFormatInfo::loadName))
    filters.push_back(std::move(other));
  return filters;
}

std::vector<FormatFilter> saveFilters() {
  std::vector<FormatFilter> filters = automatonFileFilters();
  for (const FileFormatInfo& info : FileFormats) {
    if (!info.saveName.empty())
      filters.push_back({filter(info.saveName, "*." + std::string(info.written)), info.format});
  }
  return filters;
}

std::vector<FormatFilter> graphFilters() {
  std::vector<FormatFilter> filters = filtersNamed(&FileFormatInfo::graphName);
  std::stable_partition(filters.begin(), filters.end(), [](const FormatFilter& filter) {
    return filter.format != FileFormat::Latex && filter.format != FileFormat::Dot;
  });
  return filters;
}

std::vector<FormatFilter> explanationFilters() {
  // The page, as the view shows it, comes first: it is the one offered.
  std::vector<FormatFilter> filters = filtersNamed(&FileFormatInfo::explanationName);
  std::stable_partition(filters.begin(), filters.end(), [](const FormatFilter& filter) {
    return filter.format == FileFormat::Html;
  });
  return filters;
}

int filterOfKind(AutomatonKind kind) {
  return kind == AutomatonKind::Mealy ? 1 : 2;
}

std::string listedWithOr(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? tr(" или ") : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace kviral
