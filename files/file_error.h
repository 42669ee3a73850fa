// File errors as the user reads them: a Russian sentence naming the file,
// followed by the format's own text for what went wrong.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "model/result.h"
#include "translation/translation.h"

namespace kviral {

inline constexpr std::string_view InvalidNumericInputText = "Invalid numeric input";

// The format's text for an operating-system error code (errno): "File access
// denied" for a refused access, the system's own text otherwise, and
// "I/O error N" when the system has none.
std::string systemErrorText(int code);

// An error the system or the format reported, before it is known which file
// it concerns: the message is the detail alone.
Error errorOf(std::string detail);
Error errorOfCode(int code);

// text with the bytes that would steer a terminal or break a line shown as
// \xNN: control characters (C0, DEL, and C1 as raw bytes or in UTF-8).
// Other bytes, those of names that are not UTF-8 included, stay as they are.
std::string printableText(std::string_view text);

// «<doing> "<path>": <detail>», with the path and the detail printable, e.g. «Не удалось загрузить
// файл "x.mla": Invalid numeric input».
Error fileError(std::string_view doing, const std::filesystem::path& path, const Error& cause);

// What fileError() was doing, translated there.
inline constexpr const char* LoadFailedText = trNoop("Не удалось загрузить файл");
inline constexpr const char* SaveFailedText = trNoop("Не удалось сохранить файл");
inline constexpr const char* WriteFailedText = trNoop("Не удалось записать файл");

}  // namespace kviral
