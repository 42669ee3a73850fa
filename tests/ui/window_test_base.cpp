/*
 * Builds a fresh window rig for each test, removing the window before its renderer, and checks the
 * single message box a test expects.
 */
#include "tests/ui/window_test_base.h"

#include <QTest>

namespace kviral::test {

void WindowTestBase::openWindow(Drawing drawing, const QString& programDir) {
  // The old rig still draws with the old renderer, so it must be gone before that renderer is
  // replaced.
  closeWindow();
  if (drawing == Drawing::Fake) m_renderer = std::make_unique<FakeRenderer>();
  m_rig = std::make_unique<WindowRig>(m_renderer.get(), programDir);
}

void WindowTestBase::closeWindow() {
  m_rig.reset();
  m_renderer.reset();
}

void WindowTestBase::expectErrorBox(const QString& text) const {
  QCOMPARE(dialogs().messages.size(), 1);
  const ShownMessage& box = dialogs().messages.first();
  QCOMPARE(box.title, QStringLiteral("КВИРАЛ"));
  QCOMPARE(box.text, text);
  QCOMPARE(box.icon, MessageIcon::Error);
  QCOMPARE(box.buttons, MessageButtons::Ok);
}

}  // namespace kviral::test
