#include "table/table_label.h"

#include <QEvent>
#include <QStyle>

namespace morvane {

TableLabel::TableLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

QRect TableLabel::TextRect() const {
  if (textRect_.isNull() || measuredText_ != text() || measuredSize_ != size()) {
    measuredText_ = text();
    measuredSize_ = size();
    const QRect text = style()->itemTextRect(fontMetrics(), contentsRect(), int(alignment()),
                                             isEnabled(), measuredText_);
    textRect_ = text.adjusted(-2, -2, 2, 2).intersected(rect());
  }
  return textRect_;
}

void TableLabel::changeEvent(QEvent* event) {
  // A plain-text label draws nothing but its text in the fore colour.
  if (event->type() == QEvent::PaletteChange && textFormat() == Qt::PlainText &&
      !autoFillBackground()) {
    update(TextRect());
    return;
  }
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
    textRect_ = QRect();
  QLabel::changeEvent(event);
}

}  // namespace morvane
