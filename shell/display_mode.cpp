#include "shell/display_mode.h"

#include <QGuiApplication>
#include <memory>

#include "shell/display_xrandr.h"
#include "shell/window_system.h"

namespace morvane {
namespace {

// Wayland, offscreen and the like: no modes, nothing to measure.
class NoDisplayService final : public DisplayService {
 public:
  std::vector<DisplayModeRecord> Modes() override { return {}; }
  std::int32_t ChangeMode(const DisplayModeRecord&) override { return -2; }
  int ScreenWidth() override { return 0; }
  int ScreenHeight() override { return 0; }
  int Planes() override { return 0; }
  int BitsPixel() override { return 0; }
};

std::unique_ptr<DisplayService> MakeSystemService() {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    auto x11 = std::make_unique<XRandrDisplayService>();
    if (x11->Connected()) return x11;
  }
  return std::make_unique<NoDisplayService>();
}

DisplayService* g_replacement = nullptr;

void ReportResult(std::int32_t result) {
  switch (result) {
    case 1:
      Ws().MessageBox(QStringLiteral("The computer must be restarted in order for the graphics "
                                     "mode to work"),
                      MsgIcon::Question);
      break;
    case -1:
      Ws().MessageBox(QStringLiteral("The display driver failed the specified graphics mode"),
                      MsgIcon::Critical);
      break;
    case -2:
      Ws().MessageBox(QStringLiteral("The graphics mode is not supported"), MsgIcon::Critical);
      break;
    case -3:
      Ws().MessageBox(QStringLiteral("Unable to write settings to the registry"),
                      MsgIcon::Critical);
      break;
    case -4:
      Ws().MessageBox(QStringLiteral("You Passed invalid data"), MsgIcon::Critical);
      break;
    default:  // 0, the mode changed; other values have no message
      break;
  }
}

}  // namespace

DisplayService& Display() {
  if (g_replacement) return *g_replacement;
  static const std::unique_ptr<DisplayService> system = MakeSystemService();
  return *system;
}

void SetDisplayService(DisplayService* replacement) { g_replacement = replacement; }

void SetDisplayMode(std::int16_t width, std::int16_t height, std::int16_t bits) {
  std::int32_t result = 0;
  // The first offered mode that matches wins, even when it is the current
  // one: it is applied again.
  for (const DisplayModeRecord& mode : Display().Modes()) {
    if (mode.width == width && mode.height == height && mode.bitsPerPixel == bits) {
      result = Display().ChangeMode(mode);
      break;
    }
  }
  ReportResult(result);
}

std::int16_t GetColorDepth() {
  const auto planes = static_cast<std::int16_t>(Display().Planes());
  const auto bitsPixel = static_cast<std::int16_t>(Display().BitsPixel());
  return static_cast<std::int16_t>(planes * bitsPixel);
}

}  // namespace morvane
