// A dark palette as desktops set it for the Fusion style: light text on
// dark grounds, with a dark theme's highlight, and the link colour left at
// the light palette's pure blue, which does not read on dark.
#pragma once

#include <QPalette>

namespace kviral::test {

inline QPalette darkPalette() {
  const QColor text(230, 230, 230);
  const QColor window(53, 53, 53);
  QPalette dark;
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                         QPalette::ToolTipText, QPalette::BrightText})
    dark.setColor(role, text);
  for (const QPalette::ColorRole role :
       {QPalette::Window, QPalette::Button, QPalette::AlternateBase, QPalette::ToolTipBase})
    dark.setColor(role, window);
  dark.setColor(QPalette::Base, QColor(35, 35, 35));
  dark.setColor(QPalette::PlaceholderText, QColor(230, 230, 230, 128));
  dark.setColor(QPalette::Light, QColor(80, 80, 80));
  dark.setColor(QPalette::Midlight, QColor(66, 66, 66));
  dark.setColor(QPalette::Mid, QColor(90, 90, 90));
  dark.setColor(QPalette::Dark, QColor(30, 30, 30));
  dark.setColor(QPalette::Shadow, QColor(20, 20, 20));
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::black);
  dark.setColor(QPalette::Link, QColor(0, 0, 255));
  dark.setColor(QPalette::LinkVisited, QColor(128, 0, 128));
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
  return dark;
}

}  // namespace kviral::test
