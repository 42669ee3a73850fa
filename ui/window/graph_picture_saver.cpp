/*
 * Writes the graph in view to a file picked in the save dialog. The format comes from the typed
 * extension when the filter list holds it, and from the chosen filter otherwise. One filter list,
 * built once, serves both filters() and formatOfFilter(), so an index stands for the same format
 * in each. The dialog request and the raster resolution stay in the object between saves, so the
 * next save offers the last folder, filter and dpi. The DOT description and TikZ text are written
 * as they are, other formats go through exportPicture, and every file goes through
 * writeTextFileAtomically.
 */
#include "ui/window/graph_picture_saver.h"

#include <QFileInfo>
#include <algorithm>

#include "files/file_error.h"
#include "files/text_file.h"
#include "graphs/picture_format.h"
#include "graphs/tikz_picture.h"
#include "ui/common/qt_string.h"
#include "ui/common/qt_translation.h"
#include "ui/graph/graph_export.h"
#include "ui/window/file_commands.h"
#include "ui/window/window_texts.h"

namespace kviral {

namespace {

// Lowest resolution the dpi prompt accepts; the highest is MaxPictureDpi.
constexpr int MinDpi = 24;

// The dialog's filters and the format of each (FileFormats).
const std::vector<FormatFilter>& formatFilters() {
  // Built on the first call and kept; a filter's index in the dialog is its index here.
  static const std::vector<FormatFilter> Filters = graphFilters();
  return Filters;
}

QString writtenExtension(FileFormat format) {
  return toQString(infoOf(format).written);
}

}  // namespace

const QStringList& GraphPictureSaver::filters() {
  static const QStringList Filters = FileCommands::filterTexts(formatFilters());
  return Filters;
}

// No range check: filter must index formatFilters(); save clamps or checks every index before it
// gets here.
FileFormat GraphPictureSaver::formatOfFilter(int filter) {
  return formatFilters()[static_cast<std::size_t>(filter)].format;
}

GraphPictureSaver::GraphPictureSaver(UserDialogs& dialogs)
    : m_dialogs(dialogs), m_dpi(DefaultExportDpi) {
  m_dialog.title = qtr("Сохранить рисунок...");
  m_dialog.filters = filters();
}

void GraphPictureSaver::save(const GraphDrawing& drawing, const std::string& description,
                             const QString& fileName) {
  const int last = static_cast<int>(formatFilters().size()) - 1;
  // A stored index outside 0..last is clamped, so the offered name always gets the extension of a
  // listed format.
  const int offered = std::clamp(m_dialog.selectedFilter, 0, last);
  m_dialog.fileName = (fileName.isEmpty() ? QStringLiteral("graph") : fileName) + QLatin1Char('.') +
                      writtenExtension(formatOfFilter(offered));
  const SaveChoice choice = m_dialogs.saveFile(m_dialog);
  // An empty path: nothing was chosen, so nothing is written and the stored folder and filter stay
  // as they were.
  if (choice.path.isEmpty()) return;
  // A filter index from the dialog that is outside the list falls back to the one offered.
  const int filter = choice.filter >= 0 && choice.filter <= last ? choice.filter : offered;
  m_dialog.selectedFilter = filter;

  // A name typed without an extension gets the filter's, and the user is
  // asked before a file so named is replaced.
  QString path = choice.path;
  m_dialog.directory = QFileInfo(path).absolutePath();
  if (QFileInfo(path).suffix().isEmpty()) {
    path += QLatin1Char('.') + writtenExtension(formatOfFilter(filter));
    // Only the extended name is checked, and any answer but Yes ends the save with nothing
    // written.
    if (QFileInfo::exists(path) &&
        m_dialogs.messageBox(
            m_dialog.title,
            qtr("Файл \"%1\" уже существует. Заменить его?").arg(QFileInfo(path).fileName()),
            MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes)
      return;
  }

  // A known extension the user typed chooses the format; any other name
  // takes the filter's.
  const std::filesystem::path target = FileCommands::fileSystemPath(path);
  FileFormat format = formatOfFilter(filter);
  // An extension that formatOfName knows but the dialog's list lacks is ignored, and the filter's
  // format is kept.
  if (const std::optional<FileFormat> typed = formatOfName(target);
      typed && std::any_of(formatFilters().begin(), formatFilters().end(),
                           [&](const FormatFilter& listed) { return listed.format == *typed; }))
    format = *typed;
  QByteArray bytes;
  if (format == FileFormat::Dot) {
    bytes = QByteArray::fromStdString(description);
  } else if (format == FileFormat::Latex) {
    bytes = QByteArray::fromStdString(tikzText(drawing));
  } else {
    // Only the raster formats ask for a resolution; the answer is kept as the next default, and
    // cancelling the prompt writes nothing.
    if (format == FileFormat::Png || format == FileFormat::Jpeg) {
      const std::optional<int> dpi = m_dialogs.askNumber(
          m_dialog.title, qtr("Разрешение рисунка, точек на дюйм:"), m_dpi, MinDpi, MaxPictureDpi);
      if (!dpi) return;
      m_dpi = *dpi;
    }
    Result<QByteArray> picture = exportPicture(drawing, format, m_dpi);
    if (!picture) {
      showErrorBox(m_dialogs, picture.error());
      return;
    }
    bytes = std::move(picture).value();
  }
  // A failed write shows the save-failed text with the target path and the cause.
  if (Result<void> saved =
          writeTextFileAtomically(target, std::string_view(bytes.constData(), bytes.size()));
      !saved)
    showErrorBox(m_dialogs, fileError(SaveFailedText, target, saved.error()));
}

}  // namespace kviral
