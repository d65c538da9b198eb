#pragma once
// Measuring and switching the display mode. The X11 service lives in its own
// source file; where there is no X11 display the display offers no modes.

#include <QMargins>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

namespace morvane {

struct DisplayModeRecord {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  unsigned long id = 0;  // the service's own handle of the mode
};

class DisplayService {
 public:
  virtual ~DisplayService() = default;
  // The modes the display offers, in the platform's order.
  virtual std::vector<DisplayModeRecord> Modes() = 0;
  // Applies the mode; the result codes of SetDisplayMode (0 changed,
  // -1 refused or failed, -2 unknown mode, ...).
  virtual std::int32_t ChangeMode(const DisplayModeRecord& mode) = 0;
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  virtual int Planes() = 0;     // 0 when it cannot be read
  virtual int BitsPixel() = 0;  // 0 when it cannot be read
};

// The current service: X11 (XRandR) where there is an X11 display, else one
// that offers nothing; tests set their own. The choice is made at the first
// call, which must come after the QApplication exists.
DisplayService& Display();
void SetDisplayService(DisplayService* replacement);  // nullptr restores

// Applies the first offered mode of that size and depth and reports the
// result in a message box; no match changes nothing and shows nothing.
void SetDisplayMode(std::int16_t width, std::int16_t height, std::int16_t bits);
// The same, with no message: the result of the change, 0 when none matched.
std::int32_t ApplyDisplayMode(std::int16_t width, std::int16_t height, std::int16_t bits);
std::int16_t GetColorDepth();

// True when a window of that size in logical pixels, drawn at that device
// pixel ratio, fits a screen of width x height device pixels together with
// the window manager's frame round it (in device pixels: the manager draws
// it, unscaled).
bool FitsScreen(QSize window, double devicePixelRatio, QMargins frame, int width, int height);

}  // namespace morvane
