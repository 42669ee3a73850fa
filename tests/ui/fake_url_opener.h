// The desktop seam stood in for: records what would have been opened.
#pragma once

#include <QList>
#include <QUrl>

#include "ui/common/url_opener.h"

namespace kviral::test {

struct RecordingUrlOpener final : UrlOpener {
  void openUrl(const QUrl& url) override { opened.push_back(url); }
  QList<QUrl> opened;
};

}  // namespace kviral::test
