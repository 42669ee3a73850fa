// render FILE PICTURE [AUTOMATON]: draw the graph with Graphviz dot.
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "cli/command.h"
#include "files/file_error.h"
#include "files/text_file.h"
#include "graphs/dot_writer.h"
#include "graphs/renderer.h"

namespace kviral {

namespace {

QString qtPathOf(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

}  // namespace

ExitCode renderCommand(CommandContext& context, const Arguments& args) {
  if (args.size() < 2 || args.size() > 3) {
    return context.usageError("render: нужны ФАЙЛ, РИСУНОК и, может быть, автомат");
  }
  const auto chosen = context.loadChosen(args, 2, "render");
  if (const auto* code = std::get_if<ExitCode>(&chosen)) return *code;
  const AutomatonId id = std::get<AutomatonId>(chosen);

  QTemporaryDir folder;
  if (!folder.isValid()) {
    return context.failure(
        {"не удалось создать временную папку: " + folder.errorString().toStdString(),
         folder.errorString().toStdString()});
  }
  const std::filesystem::path dotFile =
      QFile::encodeName(folder.filePath("graph.dot")).toStdString();
  if (Result<void> written = writeTextFile(dotFile, graphText(context.workspace, id)); !written) {
    return context.fileError(fileError(WriteFailedText, dotFile, written.error()));
  }

  DotRenderer renderer(qtPathOf(context.programDir));
  const Result<void> drawn = renderer.renderAndWait(qtPathOf(dotFile), qtPathOf(args[1]));
  if (!drawn) return context.failure(drawn.error());
  return ExitCode::Success;
}

}  // namespace kviral
