#include "ui/dialogs/dialog_resources.h"

#include <QtCore/qresource.h>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initResources() {
  Q_INIT_RESOURCE(dialogs);
}

namespace kviral {

void initDialogResources() {
  initResources();
}

}  // namespace kviral
