/*
 * Draws a label from two caches, the text's rectangle and its prepared layout, each built on first
 * need. For a plain-text label without a filled background, a palette change repaints only that
 * rectangle, while a font or style change empties both caches. Painting uses the layout for simple
 * unwrapped labels and leaves the others to QLabel.
 */
#include "table/table_label.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace morvane {

TableLabel::TableLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

QRect TableLabel::TextRect() const {
  if (textRect_.isNull() || measuredText_ != text() || measuredSize_ != size()) {
    measuredText_ = text();
    measuredSize_ = size();
    const QRect text = style()->itemTextRect(fontMetrics(), contentsRect(), int(alignment()),
                                             isEnabled(), measuredText_);
    // A text rectangle at (10, 0) of 50 x 16 grows to (8, -2) of 54 x 20, and the label's top edge
    // cuts it to 54 x 18.
    textRect_ = text.adjusted(-2, -2, 2, 2).intersected(rect());
  }
  return textRect_;
}

void TableLabel::changeEvent(QEvent* event) {
  // A plain-text label draws nothing but its text in the fore colour.
  if (event->type() == QEvent::PaletteChange && textFormat() == Qt::PlainText &&
      !autoFillBackground()) {
    // Returning here skips the base handler, which would update the whole widget.
    update(TextRect());
    return;
  }
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    // A new font changes neither text nor size, so the comparisons in TextRect() would keep the
    // old rectangle.
    textRect_ = QRect();
    laidOutText_.clear();
    laidOut_ = QStaticText();
  }
  QLabel::changeEvent(event);
}

void TableLabel::paintEvent(QPaintEvent* event) {
  const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
  const bool plain = textFormat() == Qt::PlainText && pixmap().isNull() && !wordWrap() &&
                     isEnabled() && (alignment() & Qt::AlignVertical_Mask) == Qt::AlignTop &&
                     margin() == 0 && indent() <= 0 && frameWidth() == 0 &&
                     layoutDirection() == Qt::LeftToRight && !text().contains(QLatin1Char('\n'));
  if (!plain) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.setFont(font());
  if (laidOut_.text().isNull() || laidOutText_ != text()) {
    laidOutText_ = text();
    laidOut_ = QStaticText(laidOutText_);
    laidOut_.setTextFormat(Qt::PlainText);
    laidOut_.prepare(QTransform(), font());
  }
  const QRect box = contentsRect();
  qreal x = box.x();
  const qreal width = laidOut_.size().width();
  // In a box 100 wide, a text 40 wide starts 60 in when right-aligned and 30 in when centred.
  if (horizontal & Qt::AlignRight) x += box.width() - width;
  else if (horizontal & Qt::AlignHCenter) x += (box.width() - width) / 2;
  painter.setClipRect(box);
  painter.setPen(palette().color(foregroundRole()));
  painter.drawStaticText(QPointF(x, box.y()), laidOut_);
}

}  // namespace morvane
