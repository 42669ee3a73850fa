// Opening a web address, a "mailto:" address or a local file with the
// desktop's program for it. A seam, so that tests can see what would be
// opened without starting a browser.
#pragma once

#include <QUrl>

namespace kviral {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // The outcome is not reported to the user: the desktop shows its own
  // message when it cannot open the target.
  virtual void openUrl(const QUrl& url) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
 public:
  void openUrl(const QUrl& url) override;
};

}  // namespace kviral
