/*
 * Finds, switches and measures display modes through the current DisplayService, which Display()
 * hands out. SetDisplayMode gets a result code from ApplyDisplayMode, and ReportResult turns it
 * into a message box where the table has one. FitsScreen is plain arithmetic and asks no service.
 */
#include "shell/display_mode.h"

#include <QGuiApplication>
#include <cmath>
#include <memory>

#include "shell/display_xrandr.h"
#include "shell/window_system.h"

namespace morvane {
namespace {

// Wayland, offscreen and the like: no modes, nothing to measure.
class NoDisplayService final : public DisplayService {
 public:
  std::vector<DisplayModeRecord> Modes() override { return {}; }
  // ApplyDisplayMode finds no mode here and so never gets this far; only a direct caller sees the
  // -2.
  std::int32_t ChangeMode(const DisplayModeRecord&) override { return -2; }
  int ScreenWidth() override { return 0; }
  int ScreenHeight() override { return 0; }
  int Planes() override { return 0; }
  int BitsPixel() override { return 0; }
};

std::unique_ptr<DisplayService> MakeSystemService() {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    auto x11 = std::make_unique<XRandrDisplayService>();
    // Only the connection counts: an X11 display without RandR keeps this service, which offers no
    // modes but still reads the screen's size and depth.
    if (x11->Connected()) return x11;
  }
  return std::make_unique<NoDisplayService>();
}

// Not owned: whoever sets it keeps it alive until it is replaced or cleared.
DisplayService* g_replacement = nullptr;

// The message for each result of a mode change; 0 (changed) and any other
// value show nothing.
struct ResultMessage {
  std::int32_t result;
  const char* text;
  MsgIcon icon;
};
constexpr ResultMessage kResultMessages[] = {
    {1, "The computer must be restarted in order for the graphics mode to work", MsgIcon::Question},
    {-1, "The display driver failed the specified graphics mode", MsgIcon::Critical},
    {-2, "The graphics mode is not supported", MsgIcon::Critical},
    {-3, "Unable to write settings to the registry", MsgIcon::Critical},
    {-4, "You Passed invalid data", MsgIcon::Critical},
};

void ReportResult(std::int32_t result) {
  for (const ResultMessage& m : kResultMessages)
    if (m.result == result) Ws().MessageBox(QString::fromLatin1(m.text), m.icon);
}

}  // namespace

DisplayService& Display() {
  if (g_replacement) return *g_replacement;
  static const std::unique_ptr<DisplayService> system = MakeSystemService();
  return *system;
}

void SetDisplayService(DisplayService* replacement) { g_replacement = replacement; }

void SetDisplayMode(std::int16_t width, std::int16_t height, std::int16_t bits) {
  ReportResult(ApplyDisplayMode(width, height, bits));
}

std::int32_t ApplyDisplayMode(std::int16_t width, std::int16_t height, std::int16_t bits) {
  std::int32_t result = 0;
  // The first offered mode that matches wins, even when it is the current
  // one: it is applied again.
  for (const DisplayModeRecord& mode : Display().Modes()) {
    if (mode.width == width && mode.height == height && mode.bitsPerPixel == bits) {
      result = Display().ChangeMode(mode);
      break;
    }
  }
  return result;
}

// An exact fit counts. A width of 101 at ratio 1.25 is 126.25, taken as 127; with 1 pixel of frame
// on each side it needs a screen 129 wide.
bool FitsScreen(QSize window, double devicePixelRatio, QMargins frame, int width, int height) {
  // A part pixel still takes a whole one.
  return std::ceil(window.width() * devicePixelRatio) + frame.left() + frame.right() <= width &&
         std::ceil(window.height() * devicePixelRatio) + frame.top() + frame.bottom() <= height;
}

// X11 gives 1 plane times the root depth, such as 24; a reading of 0 in either makes the depth 0.
std::int16_t GetColorDepth() {
  const auto planes = static_cast<std::int16_t>(Display().Planes());
  const auto bitsPixel = static_cast<std::int16_t>(Display().BitsPixel());
  return static_cast<std::int16_t>(planes * bitsPixel);
}

}  // namespace morvane
