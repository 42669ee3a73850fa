// The desktop seam stood in for: records what would have been opened, and
// answers as a desktop with (opens = true) or without a program for it.
#pragma once

#include <QList>
#include <QUrl>

#include "ui/common/url_opener.h"

namespace kviral::test {

struct RecordingUrlOpener final : UrlOpener {
  bool openUrl(const QUrl& url) override {
    opened.push_back(url);
    return opens;
  }
  QList<QUrl> opened;
  bool opens = true;
};

}  // namespace kviral::test
