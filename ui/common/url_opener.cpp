#include "ui/common/url_opener.h"

#include <QDesktopServices>

namespace kviral {

void DesktopUrlOpener::openUrl(const QUrl& url) {
  QDesktopServices::openUrl(url);
}

}  // namespace kviral
