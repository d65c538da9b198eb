#pragma once
// A label of the table: plain text on the table's background. A change of
// its fore colour (the pay-table blinking, ten times a second) repaints only
// the pixels of its text, not the whole label, so the neighbour that it
// overlaps by a pixel and the background around the text stay as drawn.
// Its text is laid out once and kept until the text or the font changes,
// and drawn exactly where and as QLabel draws it.

#include <QLabel>
#include <QStaticText>

namespace morvane {

class TableLabel : public QLabel {
  Q_OBJECT

 public:
  TableLabel(const QString& caption, QWidget* parent);

  // Where the caption's pixels lie, with a margin for antialiasing.
  QRect TextRect() const;

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QStaticText laidOut_;
  QString laidOutText_;
  // Measuring the text shapes it: kept until the text or the size changes.
  mutable QString measuredText_;
  mutable QSize measuredSize_;
  mutable QRect textRect_;
};

}  // namespace morvane
