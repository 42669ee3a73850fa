// The renderer seam stood in for: every request is recorded and held until
// the test ends it through its done, or answered at once when told so.
#pragma once

#include <QFile>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphs/graph_drawing.h"
#include "graphs/renderer.h"
#include "ui/graph/graph_painter.h"

namespace kviral::test {

// dot's JSON layout (-Tjson0) of a description the DOT writers made, as a
// renderer that puts the states in a row and draws straight edges would
// give it: state i (in the order of the text) at x = 72 i + 36.
inline QByteArray layoutFor(const std::string& description) {
  std::vector<std::string> names;
  std::string nodes, edges;
  std::size_t start = 0;
  const auto xOf = [&names](const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return 72.0 * double(i) + 36;
    return 0.0;
  };
  std::vector<std::pair<std::string, std::string>> arrows;
  while (start < description.size()) {
    std::size_t end = description.find('\n', start);
    if (end == std::string::npos) end = description.size();
    const std::string line = description.substr(start, end - start);
    start = end + 1;
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line.compare(first, 1, "a") != 0) continue;
    const std::string name = line.substr(first, line.find(' ', first) - first);
    if (const std::size_t arrow = line.find(" -> "); arrow != std::string::npos) {
      const std::size_t head = arrow + 4;
      arrows.emplace_back(name, line.substr(head, line.find(' ', head) - head));
    } else {
      names.push_back(name);
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    nodes += (i != 0 ? "," : "") + std::string("{\"_gvid\":") + std::to_string(i) + ",\"name\":\"" +
             names[i] + "\",\"pos\":\"" + std::to_string(xOf(names[i])) +
             ",36\",\"width\":\"0.5\",\"height\":\"0.5\"}";
  }
  for (std::size_t i = 0; i < arrows.size(); ++i) {
    const double from = xOf(arrows[i].first), to = xOf(arrows[i].second);
    const std::string a = std::to_string(from) + ",36", b = std::to_string(to) + ",36";
    const std::string middle = std::to_string((from + to) / 2) + ",30";
    std::size_t tail = 0, head = 0;
    for (std::size_t n = 0; n < names.size(); ++n) {
      if (names[n] == arrows[i].first) tail = n;
      if (names[n] == arrows[i].second) head = n;
    }
    edges += (i != 0 ? "," : "") + std::string("{\"_gvid\":") + std::to_string(i) +
             ",\"tail\":" + std::to_string(tail) + ",\"head\":" + std::to_string(head) +
             ",\"pos\":\"e," + b + " " + a + " " + a + " " + b + " " + b + "\",\"lp\":\"" + middle +
             "\",\"tail_lp\":\"" + middle + "\",\"head_lp\":\"" + middle + "\"}";
  }
  const std::string json = "{\"name\":\"g\",\"bb\":\"0,0," + std::to_string(72 * names.size()) +
                           ",72\",\"objects\":[" + nodes + "],\"edges\":[" + edges + "]}";
  return QByteArray::fromStdString(json);
}

// A drawing of the given size in points with one state at its centre.
inline std::shared_ptr<const GraphPainter> drawingOfSize(double width, double height) {
  GraphDrawing drawing;
  drawing.model.states = {1};
  drawing.width = width;
  drawing.height = height;
  drawing.states = {{{width / 2, height / 2}, 36, 36}};
  return std::make_shared<const GraphPainter>(
      std::make_shared<const GraphDrawing>(std::move(drawing)));
}

struct FakeRenderer final : GraphRenderer {
  struct Request {
    RenderRequest request;
    RenderDone done;

    QString picture() const { return QFile::decodeName(request.picture.native().c_str()); }
    // Puts the layout of the description where the request asked for it.
    bool writeLayout() const { return writePicture(layoutFor(request.description)); }
    // Puts a file where the request asked for it, as the renderer would.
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
