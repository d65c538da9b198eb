#pragma once
// One of the five card places (imgCards): it stretches its picture to fill
// the place, drawing from the picture's full-resolution pixels at the
// screen's pixel ratio, and reports a click with its index unless disabled.

#include <QPixmap>
#include <QWidget>

#include "table/card_pictures.h"

namespace morvane {

class CardPlace : public QWidget {
  Q_OBJECT

 public:
  CardPlace(int index, QWidget* parent);

  int Index() const { return index_; }

  // A null picture (one that could not be loaded) leaves the previous one.
  void ShowPicture(const CardPicture& picture);
  int ShownPicture() const { return picture_.id; }  // kNoPicture, kCardBackPicture or 1..52
  const QPixmap& Picture() const { return picture_.pixmap; }

 signals:
  void Click(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int index_;
  CardPicture picture_;
  QPixmap drawn_;  // the picture scaled for the last painted size and ratio
  bool pressed_ = false;
};

// The picture smoothly scaled to a place of that logical size on a screen of
// that pixel ratio, from the picture's own pixels (not its logical size).
QPixmap StretchedForPlace(const QPixmap& picture, QSize place, qreal pixelRatio);

}  // namespace morvane
