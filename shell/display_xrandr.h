#pragma once
// The display service of an X11 display, through XRandR: the modes of the
// output that shows the desktop, at the screen's depth (RandR cannot change
// the depth). No X11 header leaks from here.

#include <QString>
#include <memory>

#include "shell/display_mode.h"

namespace morvane {

class XRandrDisplayService final : public DisplayService {
 public:
  // Connects to the named display; the empty name means $DISPLAY.
  explicit XRandrDisplayService(const QString& displayName = QString());
  ~XRandrDisplayService() override;
  XRandrDisplayService(const XRandrDisplayService&) = delete;
  XRandrDisplayService& operator=(const XRandrDisplayService&) = delete;

  // False when the display could not be opened; it then offers no modes.
  bool Connected() const;

  std::vector<DisplayModeRecord> Modes() override;
  // 0 changed, -1 refused or failed, -2 a mode the output does not have.
  std::int32_t ChangeMode(const DisplayModeRecord& mode) override;
  int ScreenWidth() override;   // the root window's size, fresh after a change
  int ScreenHeight() override;
  int Planes() override;        // 1
  int BitsPixel() override;     // the root window's depth

 private:
  struct Connection;
  std::unique_ptr<Connection> x_;
};

}  // namespace morvane
