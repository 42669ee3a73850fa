// An open stdio file that is closed when it goes out of scope, on the error
// paths; the readers close it themselves where fclose's error counts.
#pragma once

#include <cstdio>
#include <memory>

namespace kviral {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

using StdioFile = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace kviral
