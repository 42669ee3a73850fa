#include "ui/window/graph_picture_saver.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <cmath>

#include "files/file_error.h"
#include "files/text_file.h"
#include "ui/common/qt_string.h"
#include "ui/common/qt_translation.h"
#include "ui/window/file_commands.h"
#include "ui/window/window_texts.h"

namespace kviral {

namespace {

// The SVG is measured in points; dot draws its raster pictures at 96 dots
// per inch, and so do these.
constexpr double PixelsPerPoint = 96.0 / 72.0;
// A full graph of MaxTableSize states and inputs is wide: its raster picture is scaled down to stay
// within what an image viewer opens.
constexpr double MaxPixels = 40e6;
constexpr int MaxSide = 16000;
constexpr int JpegQuality = 90;

// The dialog's filters and the format of each (FileFormats).
const std::vector<FormatFilter>& formatFilters() {
  static const std::vector<FormatFilter> Filters = graphFilters();
  return Filters;
}

QString writtenExtension(FileFormat format) {
  return toQString(infoOf(format).written);
}

Error conversionError(const QString& reason) {
  return {qtr("Не удалось подготовить рисунок: %1").arg(reason).toStdString(),
          reason.toStdString()};
}

// The size of the SVG's own units (points): QSvgRenderer's default size is
// in them.
QSizeF pointSize(const QSvgRenderer& svg) {
  return QSizeF(svg.defaultSize());
}

Result<QByteArray> rasterPicture(QSvgRenderer& svg, const char* format) {
  QSizeF size = pointSize(svg) * PixelsPerPoint;
  double scale = 1.0;
  if (size.width() * size.height() > MaxPixels)
    scale = std::sqrt(MaxPixels / (size.width() * size.height()));
  scale = std::min({scale, MaxSide / size.width(), MaxSide / size.height()});
  const QSize pixels = (size * scale).toSize().expandedTo(QSize(1, 1));
  QImage image(pixels, QImage::Format_RGB32);
  if (image.isNull()) return conversionError(qtr("не хватает памяти"));
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (std::string_view(format) == "jpeg") writer.setQuality(JpegQuality);
  if (!writer.write(image)) return conversionError(writer.errorString());
  return bytes;
}

Result<QByteArray> pdfPicture(QSvgRenderer& svg) {
  const QSizeF size = pointSize(svg);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    // Untranslated: the program's name in the PDF's own data, in every language.
    writer.setCreator(QStringLiteral("КВИРАЛ"));
    writer.setResolution(72);  // one device pixel per point
    writer.setPageSize(QPageSize(size, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) return conversionError(qtr("PDF не создаётся"));
    svg.render(&painter, QRectF(QPointF(0, 0), size));
  }
  return bytes;
}

}  // namespace

Result<QByteArray> convertPicture(const QByteArray& svg, FileFormat format) {
  QSvgRenderer renderer(svg);
  if (!renderer.isValid() || renderer.defaultSize().isEmpty())
    return conversionError(qtr("рисунок графа не читается"));
  switch (format) {
    case FileFormat::Svg:
      return svg;
    case FileFormat::Png:
      return rasterPicture(renderer, "png");
    case FileFormat::Jpeg:
      return rasterPicture(renderer, "jpeg");
    case FileFormat::Pdf:
      return pdfPicture(renderer);
    default:
      break;
  }
  return conversionError(qtr("неизвестный формат"));
}

const QStringList& GraphPictureSaver::filters() {
  static const QStringList Filters = FileCommands::filterTexts(formatFilters());
  return Filters;
}

FileFormat GraphPictureSaver::formatOfFilter(int filter) {
  return formatFilters()[static_cast<std::size_t>(filter)].format;
}

GraphPictureSaver::GraphPictureSaver(UserDialogs& dialogs) : m_dialogs(dialogs) {
  m_dialog.title = qtr("Сохранить рисунок...");
  m_dialog.filters = filters();
}

void GraphPictureSaver::save(const QByteArray& svg, const std::string& description,
                             const QString& fileName) {
  if (svg.isEmpty()) return;
  const int last = static_cast<int>(formatFilters().size()) - 1;
  const int offered = std::clamp(m_dialog.selectedFilter, 0, last);
  m_dialog.fileName = (fileName.isEmpty() ? QStringLiteral("graph") : fileName) + QLatin1Char('.') +
                      writtenExtension(formatOfFilter(offered));
  const SaveChoice choice = m_dialogs.saveFile(m_dialog);
  if (choice.path.isEmpty()) return;
  const int filter = choice.filter >= 0 && choice.filter <= last ? choice.filter : offered;
  m_dialog.selectedFilter = filter;

  // A name typed without an extension gets the filter's, and the user is
  // asked before a file so named is replaced.
  QString path = choice.path;
  m_dialog.directory = QFileInfo(path).absolutePath();
  if (QFileInfo(path).suffix().isEmpty()) {
    path += QLatin1Char('.') + writtenExtension(formatOfFilter(filter));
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
  if (const std::optional<FileFormat> typed = pictureFormatOf(target)) {
    format = *typed;
  } else if (formatOfExtension(QFileInfo(path).suffix().toStdString()) == FileFormat::Dot) {
    format = FileFormat::Dot;
  }
  QByteArray bytes;
  if (format != FileFormat::Dot) {
    Result<QByteArray> converted = convertPicture(svg, format);
    if (!converted) {
      showErrorBox(m_dialogs, converted.error());
      return;
    }
    bytes = std::move(converted).value();
  } else {
    bytes = QByteArray::fromStdString(description);
  }
  if (Result<void> saved =
          writeTextFileAtomically(target, std::string_view(bytes.constData(), bytes.size()));
      !saved)
    showErrorBox(m_dialogs, fileError(SaveFailedText, target, saved.error()));
}

}  // namespace kviral
