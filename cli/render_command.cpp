// render FILE PICTURE [AUTOMATON] [--labels merged|ends] [--dpi N]: draw the
// graph with Graphviz dot, in the format the picture's extension names.
#include <QFile>
#include <charconv>

#include "cli/command.h"
#include "graphs/dot_writer.h"
#include "graphs/graph_model.h"
#include "graphs/picture_format.h"
#include "graphs/renderer.h"
#include "translation/translation.h"

namespace kviral {
namespace {

// 1..MaxPictureDpi written in plain digits.
std::optional<int> dpiOf(const std::string& text) {
  int dpi = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, dpi);
  if (text.empty() || text.front() == '-' || error != std::errc() || stop != end || dpi < 1 ||
      dpi > MaxPictureDpi)
    return std::nullopt;
  return dpi;
}

}  // namespace

std::vector<std::string> pictureExtensions() {
  return extensionsOf([](const FileFormatInfo& info) { return !info.renderer.empty(); });
}

ExitCode renderCommand(CommandContext& context, const Arguments& args) {
  // FILE, PICTURE and the automaton's name, without the options.
  Arguments chosen;
  std::optional<LabelStyle> style;
  std::optional<int> dpi;
  const std::string dpiRange = std::to_string(MaxPictureDpi);
  for (std::size_t index = 0; index < args.size(); ++index) {
    if (args[index] == "--labels") {
      if (++index == args.size())
        return context.usageError(tr("render: после --labels нужно merged или ends"));
      if (args[index] == "merged") {
        style = LabelStyle::Merged;
      } else if (args[index] == "ends") {
        style = LabelStyle::Ends;
      } else {
        return context.usageError(
            tr("render: неизвестный вид подписей «%1»: нужно merged или ends", {args[index]}));
      }
    } else if (args[index] == "--dpi") {
      if (++index == args.size())
        return context.usageError(tr("render: после --dpi нужно число от 1 до %1", {dpiRange}));
      dpi = dpiOf(args[index]);
      if (!dpi) {
        return context.usageError(tr("render: неверное разрешение «%1»: нужно число от 1 до %2",
                                     {args[index], dpiRange}));
      }
    } else {
      chosen.push_back(args[index]);
    }
  }
  if (chosen.size() < 2 || chosen.size() > 3) {
    return context.usageError(tr("render: нужны ФАЙЛ, РИСУНОК и, может быть, автомат"));
  }
  // The path exactly as the system gave it, valid UTF-8 or not.
  const std::filesystem::path picture(chosen[1]);
  const std::optional<FileFormat> format = pictureFormatOf(picture);
  if (!format) {
    return context.usageError(tr("render: формат рисунка «%1» не известен: нужно расширение %2",
                                 {chosen[1], listedWithOr(pictureExtensions())}));
  }
  const auto loaded = context.loadChosen(chosen, 2, "render");
  if (const auto* code = std::get_if<ExitCode>(&loaded)) return *code;
  const AutomatonId id = std::get<AutomatonId>(loaded);

  // Ends is the description itself; merged labels are the window's.
  std::string description = style == LabelStyle::Merged
                                ? layoutText(graphModel(context.workspace, id, LabelStyle::Merged))
                                : graphText(context.workspace, id);
  RenderRequest request = renderRequest(std::move(description), picture, *format);
  // Only the raster formats have pixels to count.
  if (dpi && (*format == FileFormat::Png || *format == FileFormat::Jpeg))
    request.layoutOptions.push_back("-Gdpi=" + std::to_string(*dpi));

  DotRenderer renderer(QFile::decodeName(QByteArray::fromStdString(context.programDir.string())));
  const Result<void> drawn = renderer.renderAndWait(request);
  if (!drawn) return context.failure(drawn.error());
  return ExitCode::Success;
}

}  // namespace kviral
