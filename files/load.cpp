/*
 * Loads an automaton from a path. fileFormatOf picks the format from the name, and native
 * automaton files go to loadAutomatonFile. Every other format is read whole by readTextFile and
 * parsed by its reader in readInFormat. Read and parse errors are wrapped with the file's name;
 * only the native path uses the previous workspace.
 */
#include "files/load.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "files/automaton_file.h"
#include "files/automaton_json.h"
#include "files/file_error.h"
#include "files/jflap.h"
#include "files/kiss2.h"
#include "files/stdio_file.h"

namespace kviral {

namespace {

// Any format other than Json and Jflap is read as KISS2. Only JFLAP returns extras and a note, the
// note built from those extras; from KISS2 only the automaton is kept.
Result<LoadedFile> readInFormat(FileFormat format, std::string_view text) {
  if (format == FileFormat::Json) {
    Result<AnyAutomaton> automaton = readAutomatonJson(text);
    if (!automaton) return automaton.error();
    return LoadedFile{std::move(automaton).value(), {}, {}};
  }
  if (format == FileFormat::Jflap) {
    Result<JflapMachine> machine = readJflap(text);
    if (!machine) return machine.error();
    JflapMachine read = std::move(machine).value();
    std::string note = jflapNote(read.extras);
    return LoadedFile{std::move(read.automaton), std::move(read.extras), std::move(note)};
  }
  Result<Kiss2Machine> machine = readKiss2(text);
  if (!machine) return machine.error();
  return LoadedFile{std::move(machine).value().automaton, {}, {}};
}

}  // namespace

// MaxTextFileBytes lies far above any machine that fits the tables,
// comments included.
Result<std::string> readTextFile(const std::filesystem::path& path) {
  // errno is cleared before each call so a stale value is never reported.
  errno = 0;
  StdioFile file(std::fopen(path.c_str(), "rb"));
  if (!file) return errorOfCode(errno);
  std::string text;
  char buffer[16384];
  while (true) {
    errno = 0;
    const std::size_t read = std::fread(buffer, 1, sizeof buffer, file.get());
    text.append(buffer, read);
    // The size check runs after each append, so a file over MaxTextFileBytes fails with EFBIG
    // after at most one buffer past the limit.
    if (text.size() > static_cast<std::size_t>(MaxTextFileBytes)) return errorOfCode(EFBIG);
    // A short read means end of file or an error. ferror tells them apart, and EIO stands in when
    // fread left errno unset.
    if (read < sizeof buffer) {
      if (std::ferror(file.get())) return errorOfCode(errno != 0 ? errno : EIO);
      break;
    }
  }
  errno = 0;
  // release hands the file to fclose here, so the closer does not close it a second time, and a
  // failed close becomes the error.
  if (std::fclose(file.release()) != 0) return errorOfCode(errno);
  return text;
}

FileFormat fileFormatOf(const std::filesystem::path& path) {
  const std::optional<FileFormat> named = formatOfName(path);
  // A recognised name whose format has a maxReadBytes of 0 is read as an automaton file, like any
  // name not recognised.
  return named && infoOf(*named).maxReadBytes != 0 ? *named : FileFormat::Automaton;
}

Result<LoadedFile> loadFile(const std::filesystem::path& path, const Workspace& previous) {
  const FileFormat format = fileFormatOf(path);
  if (format == FileFormat::Automaton) {
    Result<AnyAutomaton> automaton = loadAutomatonFile(path, previous);
    if (!automaton) return automaton.error();
    return LoadedFile{std::move(automaton).value(), {}, {}};
  }
  const Result<std::string> text = readTextFile(path);
  if (!text) return fileError(LoadFailedText, path, text.error());
  Result<LoadedFile> loaded = readInFormat(format, *text);
  if (!loaded) return fileError(LoadFailedText, path, loaded.error());
  return loaded;
}

Result<AnyAutomaton> loadAutomaton(const std::filesystem::path& path, const Workspace& previous) {
  Result<LoadedFile> loaded = loadFile(path, previous);
  if (!loaded) return loaded.error();
  return std::move(loaded).value().automaton;
}

}  // namespace kviral
