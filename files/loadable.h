// The window's check before it reads a file: a FIFO or a device would block
// its event loop or feed it without end, so only a regular file no larger
// than its format's reader reads is opened. kviral-cli reads FIFOs and /dev/stdin
// as they come and does not use this.
#pragma once

#include <filesystem>

#include "model/result.h"

namespace kviral {

// Looks at what path names (links followed) without opening it. The error
// reads «Не удалось загрузить файл "P": <detail>», as a failed load does.
Result<void> checkLoadable(const std::filesystem::path& path);

}  // namespace kviral
