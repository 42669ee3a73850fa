// The error of a file operation, as the user will see it.
#pragma once

#include <string>

namespace kviral {

// The text is shown with a full stop added, e.g. "Invalid numeric input".
struct TFileError {
  std::string Message;
  bool operator==(const TFileError&) const = default;
};

inline const char* const InvalidNumericInputText = "Invalid numeric input";

// The text for an operating-system error code (errno): "File access denied"
// for a refused access, the system's own text otherwise, and "I/O error N"
// when the system has none.
TFileError FileErrorFromCode(int Code);

}  // namespace kviral
