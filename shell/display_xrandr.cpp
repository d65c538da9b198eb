#include "shell/display_xrandr.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

// X11 last: its macros (None, Bool, Status, ...) break Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include "shell/runtime_library.h"

namespace morvane {
namespace {

// libXrandr, opened with the first display service: the first window does
// not wait for it, and without it the display offers no modes.
#define MORVANE_XRANDR_FUNCTIONS(X, P)                                                          \
  X(P, FreeCrtcInfo) X(P, FreeOutputInfo) X(P, FreeScreenResources) X(P, GetCrtcInfo) X(P, GetOutputInfo) \
  X(P, GetOutputPrimary) X(P, GetScreenResourcesCurrent) X(P, QueryExtension) X(P, QueryVersion)       \
  X(P, SetCrtcConfig) X(P, SetScreenSize)
MORVANE_RUNTIME_LIBRARY(XrandrLibrary, LoadedXrandr, "libXrandr.so.2", MORVANE_XRANDR_FUNCTIONS, XRR)

// Only called once RandR was found, which needs the library.
const XrandrLibrary& Xrr() { return *LoadedXrandr(); }

struct FreeResources {
  void operator()(XRRScreenResources* r) const { Xrr().FreeScreenResources(r); }
};
struct FreeOutputInfo {
  void operator()(XRROutputInfo* o) const { Xrr().FreeOutputInfo(o); }
};
struct FreeCrtcInfo {
  void operator()(XRRCrtcInfo* c) const { Xrr().FreeCrtcInfo(c); }
};
using Resources = std::unique_ptr<XRRScreenResources, FreeResources>;
using OutputInfo = std::unique_ptr<XRROutputInfo, FreeOutputInfo>;
using CrtcInfo = std::unique_ptr<XRRCrtcInfo, FreeCrtcInfo>;

// The output that shows the desktop and the modes it has, in RandR's order.
struct DesktopOutput {
  RRCrtc crtc = 0;
  std::vector<RRMode> modes;
};

std::optional<DesktopOutput> Shows(::Display* d, XRRScreenResources* res, RROutput output) {
  OutputInfo info(Xrr().GetOutputInfo(d, res, output));
  if (!info || info->connection != RR_Connected || info->crtc == 0) return std::nullopt;
  return DesktopOutput{info->crtc, std::vector<RRMode>(info->modes, info->modes + info->nmode)};
}

// The primary output, else the first connected one that has a CRTC.
std::optional<DesktopOutput> FindDesktopOutput(::Display* d, XRRScreenResources* res) {
  const RROutput primary = Xrr().GetOutputPrimary(d, DefaultRootWindow(d));
  if (primary != 0)
    if (auto shown = Shows(d, res, primary)) return shown;
  for (int i = 0; i < res->noutput; ++i)
    if (auto shown = Shows(d, res, res->outputs[i])) return shown;
  return std::nullopt;
}

const XRRModeInfo* FindMode(const XRRScreenResources* res, RRMode id) {
  for (int i = 0; i < res->nmode; ++i)
    if (res->modes[i].id == id) return &res->modes[i];
  return nullptr;
}

struct RootGeometry {
  unsigned width = 0, height = 0, depth = 0;
};

// Asks the server: Xlib's DisplayWidth keeps the size of the connection's
// start.
RootGeometry ReadRoot(::Display* d) {
  RootGeometry g;
  Window root = 0;
  int x = 0, y = 0;
  unsigned border = 0;
  if (!XGetGeometry(d, DefaultRootWindow(d), &root, &x, &y, &g.width, &g.height, &border,
                    &g.depth))
    return RootGeometry{};
  return g;
}

int g_xError = 0;
int RecordXError(::Display*, XErrorEvent* e) {
  g_xError = e->error_code;
  return 0;
}

// Holds the server still and collects X errors while the mode changes, so a
// refused request is a result code, not the end of the program.
class ChangeGuard {
 public:
  explicit ChangeGuard(::Display* d) : d_(d) {
    XSync(d_, False);
    g_xError = 0;
    previous_ = XSetErrorHandler(RecordXError);
    XGrabServer(d_);
  }
  ~ChangeGuard() {
    XUngrabServer(d_);
    XSync(d_, False);
    XSetErrorHandler(previous_);
  }
  // True when no request since the start failed.
  bool Succeeded() {
    XSync(d_, False);
    return g_xError == 0;
  }

 private:
  ::Display* d_;
  int (*previous_)(::Display*, XErrorEvent*) = nullptr;
};

}  // namespace

struct XRandrDisplayService::Connection {
  ::Display* display = nullptr;
  bool randr = false;  // RandR 1.3 or later
};

XRandrDisplayService::XRandrDisplayService(const QString& displayName)
    : x_(std::make_unique<Connection>()) {
  const QByteArray name = displayName.toLocal8Bit();
  x_->display = XOpenDisplay(displayName.isEmpty() ? nullptr : name.constData());
  if (!x_->display) return;
  int event = 0, error = 0, major = 0, minor = 0;
  x_->randr = LoadedXrandr() && Xrr().QueryExtension(x_->display, &event, &error) &&
              Xrr().QueryVersion(x_->display, &major, &minor) &&
              (major > 1 || (major == 1 && minor >= 3));
}

XRandrDisplayService::~XRandrDisplayService() {
  if (x_->display) XCloseDisplay(x_->display);
}

bool XRandrDisplayService::Connected() const { return x_->display != nullptr; }

std::vector<DisplayModeRecord> XRandrDisplayService::Modes() {
  std::vector<DisplayModeRecord> modes;
  ::Display* d = x_->display;
  if (!d || !x_->randr) return modes;
  Resources res(Xrr().GetScreenResourcesCurrent(d, DefaultRootWindow(d)));
  if (!res) return modes;
  const auto output = FindDesktopOutput(d, res.get());
  if (!output) return modes;
  const int depth = DefaultDepth(d, DefaultScreen(d));
  for (RRMode id : output->modes)
    if (const XRRModeInfo* info = FindMode(res.get(), id))
      modes.push_back({static_cast<int>(info->width), static_cast<int>(info->height), depth, id});
  return modes;
}

std::int32_t XRandrDisplayService::ChangeMode(const DisplayModeRecord& mode) {
  constexpr std::int32_t kChanged = 0, kFailed = -1, kUnknownMode = -2;
  ::Display* d = x_->display;
  if (!d || !x_->randr) return kUnknownMode;

  ChangeGuard guard(d);
  const Window root = DefaultRootWindow(d);
  Resources res(Xrr().GetScreenResourcesCurrent(d, root));
  if (!res) return kFailed;
  const auto output = FindDesktopOutput(d, res.get());
  if (!output) return kUnknownMode;
  const RRMode id = static_cast<RRMode>(mode.id);
  const XRRModeInfo* info = FindMode(res.get(), id);
  if (!info || std::find(output->modes.begin(), output->modes.end(), id) == output->modes.end())
    return kUnknownMode;
  CrtcInfo crtc(Xrr().GetCrtcInfo(d, res.get(), output->crtc));
  if (!crtc) return kFailed;

  const RootGeometry now = ReadRoot(d);
  const int width = static_cast<int>(info->width), height = static_cast<int>(info->height);
  // The physical size follows the pixels, so the dots per inch stay.
  const int screen = DefaultScreen(d);
  auto millimetres = [](int pixels, int mm, int px) {
    return std::max(1, static_cast<int>(std::lround(double(pixels) * mm / std::max(px, 1))));
  };
  auto setScreen = [&](int w, int h) {
    Xrr().SetScreenSize(d, root, w, h,
                        millimetres(w, DisplayWidthMM(d, screen), DisplayWidth(d, screen)),
                        millimetres(h, DisplayHeightMM(d, screen), DisplayHeight(d, screen)));
  };

  // The screen must hold the CRTC at every step: it grows before the CRTC
  // changes and shrinks after.
  const int spanW = std::max(width, static_cast<int>(now.width));
  const int spanH = std::max(height, static_cast<int>(now.height));
  if (spanW != static_cast<int>(now.width) || spanH != static_cast<int>(now.height))
    setScreen(spanW, spanH);
  const Status status = Xrr().SetCrtcConfig(d, res.get(), output->crtc, CurrentTime, crtc->x,
                                            crtc->y, id, crtc->rotation, crtc->outputs,
                                            crtc->noutput);
  if (status == RRSetConfigSuccess && (spanW != width || spanH != height)) setScreen(width, height);
  return status == RRSetConfigSuccess && guard.Succeeded() ? kChanged : kFailed;
}

int XRandrDisplayService::ScreenWidth() {
  return x_->display ? static_cast<int>(ReadRoot(x_->display).width) : 0;
}

int XRandrDisplayService::ScreenHeight() {
  return x_->display ? static_cast<int>(ReadRoot(x_->display).height) : 0;
}

int XRandrDisplayService::Planes() { return x_->display ? 1 : 0; }

int XRandrDisplayService::BitsPixel() {
  return x_->display ? static_cast<int>(ReadRoot(x_->display).depth) : 0;
}

}  // namespace morvane
