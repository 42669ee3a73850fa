#include "ui/dialogs/url_opener.h"

#include <QDesktopServices>

namespace kviral {

void TDesktopUrlOpener::OpenUrl(const QUrl& Url) {
  QDesktopServices::openUrl(Url);
}

}  // namespace kviral
