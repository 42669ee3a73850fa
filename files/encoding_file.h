// A state encoding chosen by the user: one code a line in binary digits,
// the code of state k on the k-th, all of one width. "#" starts a comment to
// the end of the line; blank lines are skipped.
#pragma once

#include <filesystem>
#include <string_view>

#include "model/encoding.h"
#include "model/result.h"

namespace kviral {

// The codes of text for states states, checked as customEncoding() checks
// them; an error names the line.
Result<StateEncoding> readEncoding(std::string_view text, int states);
// Errors read «Не удалось загрузить кодирование "P": <detail>».
Result<StateEncoding> loadEncoding(const std::filesystem::path& path, int states);

}  // namespace kviral
