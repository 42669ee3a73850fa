#include "ui/common/url_opener.h"

#include <QDesktopServices>

namespace kviral {

bool DesktopUrlOpener::openUrl(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

}  // namespace kviral
