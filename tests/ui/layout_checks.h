// What a user sees of a window's layout, checked without its pixel values:
// every control in view lies inside its parent and the window, no two
// controls side by side cover each other, and no caption is cut.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QPair>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>

namespace kviral::test {

// The controls a window was built with: named, and no part Qt makes inside a
// control (those are named qt_*).
inline QList<QWidget*> controlsInView(QWidget& window) {
  QList<QWidget*> controls;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
    if (widget->window() == &window && widget->isVisible()) controls << widget;
  }
  return controls;
}

inline QString describe(const QWidget* widget) {
  const QRect r = widget->geometry();
  return QStringLiteral("%1 (%2,%3 %4x%5)")
      .arg(widget->objectName())
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height());
}

// More than a shared border line: buttons drawn edge to edge share one pixel,
// which no user sees as one covering the other.
inline bool overlap(const QWidget& a, const QWidget& b) {
  const QRect common = a.geometry().intersected(b.geometry());
  return common.width() > 1 && common.height() > 1;
}

// Controls lying outside their parent or the window, and sibling controls
// that overlap, but for the pairs drawn over one another on purpose. The
// content of a scroll box may be larger than the box and is left out.
inline QStringList layoutProblems(QWidget& window,
                                  const QList<QPair<QString, QString>>& designedOverlaps = {}) {
  QStringList problems;
  const QList<QWidget*> controls = controlsInView(window);
  for (const QWidget* control : controls) {
    const QWidget* parent = control->parentWidget();
    if (const auto* box = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        box != nullptr && box->viewport() == parent)
      continue;
    if (!parent->rect().contains(control->geometry()))
      problems << describe(control) + QStringLiteral(" sticks out of ") + describe(parent);
    const QRect inWindow(control->mapTo(&window, QPoint(0, 0)), control->size());
    if (!window.rect().contains(inWindow))
      problems << describe(control) + QStringLiteral(" lies outside the window");
  }
  const auto designed = [&](const QWidget* a, const QWidget* b) {
    return std::ranges::any_of(designedOverlaps, [&](const QPair<QString, QString>& pair) {
      return (a->objectName() == pair.first && b->objectName() == pair.second) ||
             (a->objectName() == pair.second && b->objectName() == pair.first);
    });
  };
  for (qsizetype i = 0; i < controls.size(); ++i)
    for (qsizetype j = i + 1; j < controls.size(); ++j) {
      const QWidget* a = controls[i];
      const QWidget* b = controls[j];
      if (a->parentWidget() == b->parentWidget() && overlap(*a, *b) && !designed(a, b))
        problems << describe(a) + QStringLiteral(" overlaps ") + describe(b);
    }
  return problems;
}

// A caption fits when the control's preferred width does. Check boxes and
// radio buttons prefer room for a focus frame as well; their caption is
// whole as long as the style's text area holds it.
inline bool captionFits(const QWidget& control, const QString& text) {
  if (control.sizeHint().width() <= control.width()) return true;
  const bool radio = qobject_cast<const QRadioButton*>(&control) != nullptr;
  if (!radio && qobject_cast<const QCheckBox*>(&control) == nullptr) return false;
  QStyleOptionButton option;
  option.initFrom(&control);
  option.text = text;
  const QRect area = control.style()->subElementRect(
      radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, &control);
  return control.fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&'))) <=
         area.width();
}

// Buttons and labels whose caption is cut. Captions the control draws in a
// way of its own (skip) are left out.
inline QStringList cutCaptions(QWidget& window, const QStringList& skip = {}) {
  QStringList problems;
  for (const QWidget* control : controlsInView(window)) {
    if (skip.contains(control->objectName())) continue;
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
      text = button->text();
    else if (const auto* label = qobject_cast<const QLabel*>(control))
      text = label->text();
    if (text.isEmpty() || captionFits(*control, text)) continue;
    problems << QStringLiteral("%1 needs %2 pixels for \"%3\"")
                    .arg(describe(control))
                    .arg(control->sizeHint().width())
                    .arg(text);
  }
  return problems;
}

}  // namespace kviral::test
