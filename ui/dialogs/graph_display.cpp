#include "ui/dialogs/graph_display.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <utility>

#include "graphs/renderer.h"
#include "ui/dialogs/full_screen_graph.h"

namespace kviral {

namespace {

QString WithTrailingSeparator(QString Dir) {
  if (!Dir.isEmpty() && !Dir.endsWith(QLatin1Char('/'))) Dir += QLatin1Char('/');
  return Dir;
}

// The reader's own reason is kept: it tells a missing file from a damaged one.
bool LoadPicture(const QString& Path, QPixmap& Picture, QString& Error) {
  QImageReader Reader(Path);
  const QImage Image = Reader.read();
  if (Image.isNull()) {
    Error = QStringLiteral("Не удалось загрузить рисунок \"%1\": %2")
                .arg(QDir::toNativeSeparators(Path), Reader.errorString());
    return false;
  }
  Picture = QPixmap::fromImage(Image);
  return true;
}

}  // namespace

TGraphDisplay::TGraphDisplay(QLabel& ImgGraph, QString ProgramDir, QString TempName,
                             IGraphRenderer& Renderer, TReportError ReportError, QObject* Parent)
    : QObject(Parent),
      ImgGraph(ImgGraph),
      ProgramDir(WithTrailingSeparator(std::move(ProgramDir))),
      TempName(std::move(TempName)),
      Renderer(Renderer),
      ReportError(std::move(ReportError)) {}

TGraphDisplay::~TGraphDisplay() {
  StopWaiting();
}

void TGraphDisplay::ShowGraph() {
  const quint64 Request = ++LastRequest;
  if (!Rendering) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Rendering = true;
  }

  QPixmap Placeholder;
  QString Error;
  if (!LoadPicture(PlaceholderFile(), Placeholder, Error)) {
    // Whatever the view showed belongs to an earlier graph: not left in view.
    ClearPicture();
    Fail(Error);
    return;
  }
  ShowPicture(Placeholder);

  // The renderer may answer at once (for example when it cannot start), and
  // may outlive this object.
  Renderer.Render(DotFile(), PictureFile(),
                  [Self = QPointer<TGraphDisplay>(this), Request](const QString& RenderError) {
                    if (Self) Self->RenderDone(Request, RenderError);
                  });
}

void TGraphDisplay::Abandon() {
  ++LastRequest;
  ClearPicture();
  StopWaiting();
}

void TGraphDisplay::RenderDone(quint64 Request, const QString& Error) {
  // A newer request owns the view; the renderer normally never reports a
  // superseded one, this guards against one that does.
  if (Request != LastRequest || !Rendering) return;
  if (!Error.isEmpty()) {
    Fail(Error);
    return;
  }
  QPixmap Graph;
  QString LoadError;
  if (!LoadPicture(PictureFile(), Graph, LoadError)) {
    Fail(LoadError);
    return;
  }
  ShowPicture(Graph);
  StopWaiting();
  emit GraphFinished(true);
}

void TGraphDisplay::ShowPicture(const QPixmap& Picture) {
  ImgGraph.setPixmap(Picture);
  // Not adjustSize: that caps a window's size, and a graph is never scaled.
  ImgGraph.resize(ImgGraph.sizeHint());
}

void TGraphDisplay::ClearPicture() {
  ImgGraph.clear();
  ImgGraph.resize(ImgGraph.sizeHint());
}

void TGraphDisplay::Fail(const QString& Text) {
  // The cursor goes back first: the report may be a modal box.
  StopWaiting();
  emit GraphFinished(false);
  if (ReportError) ReportError(Text);
}

void TGraphDisplay::StopWaiting() {
  if (!Rendering) return;
  Rendering = false;
  QApplication::restoreOverrideCursor();
}

QString TGraphDisplay::FullScreenCaption(const QString& GraphName) {
  return QStringLiteral("Граф - ") + GraphName + QStringLiteral(" (полный экран)");
}

void TGraphDisplay::PrepareFullScreen(TfmFullScreenGraph& Form, const QString& GraphName) const {
  Form.setWindowTitle(FullScreenCaption(GraphName));
  Form.SetPicture(ImgGraph.pixmap());
}

void TGraphDisplay::OpenFullScreen(TfmFullScreenGraph& Form, const QString& GraphName) const {
  PrepareFullScreen(Form, GraphName);
  Form.ShowModal();
}

}  // namespace kviral
