// How many override cursors are set, for tests that check a busy cursor is
// always taken back.
#pragma once

#include <QApplication>
#include <QCursor>
#include <QList>

namespace kviral::test {

// Counts the override cursors by taking them off, then puts them back.
inline int OverrideCursorDepth() {
  int Depth = 0;
  QList<Qt::CursorShape> Shapes;
  while (QApplication::overrideCursor() != nullptr) {
    Shapes.prepend(QApplication::overrideCursor()->shape());
    QApplication::restoreOverrideCursor();
    ++Depth;
  }
  for (Qt::CursorShape Shape : Shapes) QApplication::setOverrideCursor(Shape);
  return Depth;
}

}  // namespace kviral::test
