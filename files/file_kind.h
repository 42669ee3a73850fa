// Refusing a path whose file is not a regular one, by what it is: reading a
// FIFO or a device could block or never end, and replacing one would take
// something that is not a document away from the system.
#pragma once

#include <sys/types.h>

#include <optional>

#include "model/result.h"

namespace kviral {

// The error for a file of this type (st_mode), naming what it is ("Is a
// directory" for a folder, as the system says it); nothing for a regular
// file. The message is the detail alone: the caller names the file.
std::optional<Error> notRegularFileError(mode_t mode);

}  // namespace kviral
