#include "ui/simulation/suite_result_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

#include "ui/common/readable_colour.h"
#include "ui/simulation/suite_model.h"

namespace kviral {

void SuiteResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  const QVariant start = index.data(SuiteModel::DifferenceStartRole);
  if (!start.isValid()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString text = item.text;
  // The style draws the cell without its text; the text follows with the
  // symbol marked.
  item.text.clear();
  const QWidget* widget = item.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

  const bool selected = item.state.testFlag(QStyle::State_Selected);
  QTextCharFormat marked;
  marked.setFontWeight(QFont::Bold);
  marked.setFontUnderline(true);
  marked.setForeground(selected ? item.palette.color(QPalette::HighlightedText)
                                : readableOn(item.palette.color(QPalette::Link),
                                             item.palette.color(QPalette::Base)));
  QTextLayout layout(text, item.font);
  layout.setFormats(
      {{start.toInt(), index.data(SuiteModel::DifferenceLengthRole).toInt(), marked}});
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();

  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget)
                         .adjusted(margin, 0, -margin, 0);
  painter->save();
  painter->setClipRect(area);
  painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  layout.draw(painter, QPointF(area.left(), area.top() + (area.height() - line.height()) / 2));
  painter->restore();
}

}  // namespace kviral
