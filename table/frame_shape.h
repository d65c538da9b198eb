#pragma once
// A rectangle frame drawn on the table (the group frames and the red hold
// frames). It takes no mouse input: clicks and moves fall through to the
// table beneath.

#include <QColor>
#include <QWidget>

namespace morvane {

class FrameShape : public QWidget {
  Q_OBJECT

 public:
  FrameShape(const QColor& color, int borderWidth, QWidget* parent);

  QColor BorderColor() const { return color_; }
  int BorderWidth() const { return borderWidth_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
  int borderWidth_;
};

}  // namespace morvane
