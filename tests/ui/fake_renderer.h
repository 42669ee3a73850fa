// The renderer seam stood in for: every request is recorded and held until
// the test ends it through its done, or answered at once when told so.
#pragma once

#include <QFile>
#include <QString>
#include <optional>
#include <vector>

#include "graphs/renderer.h"

namespace kviral::test {

struct FakeRenderer final : GraphRenderer {
  struct Request {
    RenderRequest request;
    RenderDone done;

    QString picture() const { return QFile::decodeName(request.picture.native().c_str()); }
    // Puts a picture where the request asked for it, as the renderer would.
    bool writePicture(const QByteArray& bytes) const {
      QFile file(picture());
      return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
             file.write(bytes) == bytes.size();
    }
  };

  void render(RenderRequest request, RenderDone done) override {
    requests.push_back({std::move(request), std::move(done)});
    if (answerAtOnce) requests.back().done(*answerAtOnce);
  }
  void cancel() override { ++cancels; }

  // Set: every request ends inside render with this outcome.
  std::optional<Result<void>> answerAtOnce;
  std::vector<Request> requests;
  int cancels = 0;
};

inline Result<void> renderFailure(const QString& message) {
  return Error{message.toStdString(), {}};
}

// A small picture of a graph as dot draws it.
inline QByteArray sampleSvg() {
  QFile file(QStringLiteral(KVIRAL_TEST_DATA "/graphs/pictures/mealy_graph.svg"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture of the given size in points, a cross from corner to corner.
inline QByteArray svgOfSize(int width, int height) {
  return QStringLiteral(
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1pt\" height=\"%2pt\" "
             "viewBox=\"0 0 %1 %2\"><rect width=\"%1\" height=\"%2\" fill=\"white\"/>"
             "<line x1=\"0\" y1=\"0\" x2=\"%1\" y2=\"%2\" stroke=\"black\"/></svg>")
      .arg(width)
      .arg(height)
      .toUtf8();
}

}  // namespace kviral::test
