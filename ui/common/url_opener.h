// Opening a web address or a "mailto:" address with the desktop's program
// for it. A seam, so that tests can see what would be opened without
// starting a browser.
#pragma once

#include <QString>
#include <QUrl>

namespace kviral {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the desktop could not open the target, or cannot say that it
  // has a program for it (no browser or mail program, no launcher at all);
  // the caller then shows it another way.
  [[nodiscard]] virtual bool openUrl(const QUrl& url) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
 public:
  // xdgMime: the program that tells the desktop's program for an address's
  // scheme; found on the search path when empty.
  explicit DesktopUrlOpener(QString xdgMime = {});
  bool openUrl(const QUrl& url) override;

  // Whether the desktop names a program for addresses of scheme.
  bool hasProgramFor(const QString& scheme) const;

 private:
  QString m_xdgMime;
};

}  // namespace kviral
