// render FILE PICTURE [AUTOMATON]: draw the graph with Graphviz dot, in the
// format the picture's extension names.
#include <QFile>

#include "cli/command.h"
#include "graphs/dot_writer.h"
#include "graphs/picture_format.h"
#include "graphs/renderer.h"
#include "translation/translation.h"

namespace kviral {

std::vector<std::string> pictureExtensions() {
  return extensionsOf([](const FileFormatInfo& info) { return !info.renderer.empty(); });
}

ExitCode renderCommand(CommandContext& context, const Arguments& args) {
  if (args.size() < 2 || args.size() > 3) {
    return context.usageError(tr("render: нужны ФАЙЛ, РИСУНОК и, может быть, автомат"));
  }
  // The path exactly as the system gave it, valid UTF-8 or not.
  const std::filesystem::path picture(args[1]);
  const std::optional<FileFormat> format = pictureFormatOf(picture);
  if (!format) {
    return context.usageError(tr("render: формат рисунка «%1» не известен: нужно расширение %2",
                                 {args[1], listedWithOr(pictureExtensions())}));
  }
  const auto chosen = context.loadChosen(args, 2, "render");
  if (const auto* code = std::get_if<ExitCode>(&chosen)) return *code;
  const AutomatonId id = std::get<AutomatonId>(chosen);

  DotRenderer renderer(QFile::decodeName(QByteArray::fromStdString(context.programDir.string())));
  const Result<void> drawn =
      renderer.renderAndWait(renderRequest(graphText(context.workspace, id), picture, *format));
  if (!drawn) return context.failure(drawn.error());
  return ExitCode::Success;
}

}  // namespace kviral
