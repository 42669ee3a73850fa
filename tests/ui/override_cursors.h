// How many override cursors are set, for tests that check a busy cursor is
// always taken back.
#pragma once

#include <QApplication>
#include <QCursor>
#include <QList>

namespace kviral::test {

// Counts the override cursors by taking them off, then puts them back.
inline int overrideCursorDepth() {
  int depth = 0;
  QList<Qt::CursorShape> shapes;
  while (QApplication::overrideCursor() != nullptr) {
    shapes.prepend(QApplication::overrideCursor()->shape());
    QApplication::restoreOverrideCursor();
    ++depth;
  }
  for (const Qt::CursorShape shape : shapes) QApplication::setOverrideCursor(shape);
  return depth;
}

}  // namespace kviral::test
