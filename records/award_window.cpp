#include "records/award_window.h"

#include "records/royal_flush_window.h"
#include "shell/window_system.h"

namespace morvane {

AwardDesk::AwardDesk(QWidget* parent) : parent_(parent) {}

AwardDesk::~AwardDesk() { delete window_.data(); }

void AwardDesk::ShowAward() {
  if (!window_) window_ = new frmRoyalFlush(parent_);
  Ws().ShowModal(*window_);
  // The close box throws the window away; only now that its loop has ended.
  if (window_ && window_->Discarded()) delete window_.data();
}

frmRoyalFlush* AwardDesk::Window() const { return window_.data(); }

}  // namespace morvane
