#include "files/encoding_file.h"

#include <string>
#include <vector>

#include "files/file_error.h"
#include "files/load.h"
#include "translation/translation.h"

namespace kviral {

namespace {

constexpr const char* LoadEncodingFailedText = trNoop("Не удалось загрузить кодирование");

std::string_view trimmed(std::string_view line) {
  if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

Result<StateEncoding> readEncoding(std::string_view text, int states) {
  std::vector<std::uint64_t> codes;
  int width = 0;
  int lineNumber = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNumber;
    if (line.empty()) continue;
    const std::string number = std::to_string(lineNumber);
    if (line.find_first_not_of("01") != std::string_view::npos)
      return Error{tr("строка %1: код пишется цифрами 0 и 1", {number}), {}};
    if (line.size() > static_cast<std::size_t>(MaxCodeWidth))
      return Error{tr("строка %1: код длиннее %2 бит", {number, std::to_string(MaxCodeWidth)}), {}};
    if (width != 0 && line.size() != static_cast<std::size_t>(width))
      return Error{
          tr("строка %1: у всех кодов должно быть %2 бит", {number, std::to_string(width)}), {}};
    width = static_cast<int>(line.size());
    std::uint64_t code = 0;
    for (char digit : line) code = (code << 1) | (digit == '1' ? 1u : 0u);
    codes.push_back(code);
  }
  if (width == 0) return Error{tr("нет ни одного кода"), {}};
  return customEncoding(states, width, std::move(codes));
}

Result<StateEncoding> loadEncoding(const std::filesystem::path& path, int states) {
  const Result<std::string> text = readTextFile(path);
  if (!text) return fileError(LoadEncodingFailedText, path, text.error());
  Result<StateEncoding> encoding = readEncoding(*text, states);
  // The reasons of the reading are sentences of their own: the detail.
  if (!encoding) return fileError(LoadEncodingFailedText, path, errorOf(encoding.error().message));
  return encoding;
}

}  // namespace kviral
