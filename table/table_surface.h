#pragma once
// The table's client area: window blue, with the design background picture
// drawn at its top-left corner until start-up clears it.

#include <QPixmap>
#include <QWidget>

namespace morvane {

class TableSurface : public QWidget {
  Q_OBJECT

 public:
  explicit TableSurface(QWidget* parent);

  void SetBackgroundPicture(const QPixmap& picture);
  bool HasBackgroundPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace morvane
