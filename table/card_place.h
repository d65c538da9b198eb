#pragma once
// One of the five card places (imgCards): it fills the place with its
// picture, proportions not kept, at the screen's pixel ratio, and reports a
// click with its index unless disabled.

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

 signals:
  void Click(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int index_;
  CardPicture picture_;
  bool pressed_ = false;
};

}  // namespace morvane
