// Opening a web address, a "mailto:" address or a local file with the
// desktop's program for it. A seam, so that tests can see what would be
// opened without starting a browser.
#pragma once

#include <QUrl>

namespace kviral {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // The outcome is not reported to the user: the desktop shows its own
  // message when it cannot open the target.
  virtual void OpenUrl(const QUrl& Url) = 0;
};

class TDesktopUrlOpener final : public IUrlOpener {
 public:
  void OpenUrl(const QUrl& Url) override;
};

}  // namespace kviral
