// The renderer seam stood in for: every request is recorded and held until
// the test ends it through its done, or answered at once when told so.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "graphs/renderer.h"

namespace kviral::test {

struct FakeRenderer final : GraphRenderer {
  struct Request {
    QString dotFile;
    QString pictureFile;
    RenderDone done;
  };

  void render(const QString& dotFile, const QString& pictureFile, RenderDone done) override {
    requests.push_back({dotFile, pictureFile, std::move(done)});
    if (answerAtOnce) requests.back().done(*answerAtOnce);
  }

  // Set: every request ends inside render with this outcome.
  std::optional<Result<void>> answerAtOnce;
  std::vector<Request> requests;
};

inline Result<void> renderFailure(const QString& message) {
  return Error{message.toStdString(), {}};
}

}  // namespace kviral::test
