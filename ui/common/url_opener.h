// Opening a web address, a "mailto:" address or a local file with the
// desktop's program for it. A seam, so that tests can see what would be
// opened without starting a browser.
#pragma once

#include <QUrl>

namespace kviral {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the desktop could not open the target (no browser or mail
  // program, no launcher at all); the caller then shows it another way.
  [[nodiscard]] virtual bool openUrl(const QUrl& url) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
 public:
  bool openUrl(const QUrl& url) override;
};

}  // namespace kviral
