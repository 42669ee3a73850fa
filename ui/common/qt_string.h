// The program's texts are UTF-8 std::string (model/, files/); the widgets
// take QString.
#pragma once

#include <QString>
#include <string_view>

namespace kviral {

inline QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace kviral
