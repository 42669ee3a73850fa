// The one base of the window tests (tests/ui/window_*_test.cpp and
// main_window_test.cpp): a new main window for every test function, as
// WindowRig builds it, drawing through a fake renderer unless the test asks
// for Graphviz dot. Qt Test calls init() before and cleanup() after each
// test function; a test that needs more there declares its own and calls
// these first.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "tests/ui/fake_renderer.h"
#include "tests/ui/window_rig.h"

namespace kviral::test {

class WindowTestBase : public QObject {
  Q_OBJECT

 protected:
  enum class Drawing { Fake, WithDot };

  explicit WindowTestBase(Drawing drawing = Drawing::Fake) : m_drawing(drawing) {}

  // Closes the window there is and opens a new one drawing as asked, in
  // programDir (empty: a temporary folder).
  void openWindow(Drawing drawing, const QString& programDir = {});
  // The window goes first: it draws with the renderer until it is gone.
  void closeWindow();

  FakeUserDialogs& dialogs() const { return m_rig->dialogs; }
  const Workspace& workspace() const { return m_rig->window->workspace(); }

  // The one box shown is an error box of the program saying text.
  void expectErrorBox(const QString& text) const;

  // Null while the window draws with dot.
  std::unique_ptr<FakeRenderer> m_renderer;
  std::unique_ptr<WindowRig> m_rig;

 protected slots:
  void init() { openWindow(m_drawing); }
  void cleanup() { closeWindow(); }

 private:
  Drawing m_drawing;
};

}  // namespace kviral::test
