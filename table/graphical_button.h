#pragma once
// A command button drawn with a face colour of its own (cmdDeal's blue),
// raised when up, sunk when pressed, its caption dimmed while disabled.

#include <QColor>
#include <QPushButton>

namespace morvane {

class GraphicalButton : public QPushButton {
  Q_OBJECT

 public:
  GraphicalButton(const QString& caption, const QColor& face, QWidget* parent);

  QColor FaceColor() const { return face_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor face_;
};

}  // namespace morvane
