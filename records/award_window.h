#pragma once
// The royal-flush award window and the one who opens it.

#include <QPointer>

class QWidget;

namespace morvane {

class frmRoyalFlush;

class AwardDesk {
 public:
  explicit AwardDesk(QWidget* parent = nullptr);
  ~AwardDesk();
  AwardDesk(const AwardDesk&) = delete;
  AwardDesk& operator=(const AwardDesk&) = delete;

  // Shows frmRoyalFlush modally, loading it first when it is not loaded;
  // returns once it has been hidden (Close) or closed (close box, which
  // discards it).
  void ShowAward();

  // The award window while it is loaded, else nullptr.
  frmRoyalFlush* Window() const;

 private:
  QWidget* parent_;
  QPointer<frmRoyalFlush> window_;
};

}  // namespace morvane
