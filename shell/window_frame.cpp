#include "shell/window_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>

namespace morvane {
namespace {

void WriteHints(QWidget& window, const WindowFrame& frame, bool withState);

// Writes the hints again whenever Qt has made the native window anew or is
// about to map it: Qt writes its own Motif hints when it makes the window,
// and the window manager drops the state of a hidden window.
class FrameKeeper final : public QObject {
 public:
  FrameKeeper(QWidget& window, const WindowFrame& frame) : QObject(&window), frame_(frame) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* window = static_cast<QWidget*>(watched);
    if (e->type() == QEvent::WinIdChange) WriteHints(*window, frame_, !window->isVisible());
    // A show that the window system reports (a window coming back from the
    // task bar) is of a mapped window, whose state is the manager's.
    if (e->type() == QEvent::Show && !e->spontaneous()) WriteHints(*window, frame_, true);
    return false;
  }

 private:
  WindowFrame frame_;
};

}  // namespace

void SetFrame(QWidget& window, const WindowFrame& frame) {
  new FrameKeeper(window, frame);
  if (window.testAttribute(Qt::WA_WState_Created)) WriteHints(window, frame, !window.isVisible());
}

}  // namespace morvane

// X11 after all else: its macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace morvane {
namespace {

Display* XDisplay() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

// The native window, when there is one; 0 before it is made.
Window NativeOf(const QWidget& window) {
  return window.testAttribute(Qt::WA_WState_Created) ? static_cast<Window>(window.internalWinId()) : 0;
}

void AddState(Display* d, Window w, const char* name) {
  const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
  const Atom wanted = XInternAtom(d, name, False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
          Success &&
      data && type == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i)
      if (atoms[i] == wanted) {
        XFree(data);
        return;
      }
  }
  if (data) XFree(data);
  XChangeProperty(d, w, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<const unsigned char*>(&wanted), 1);
}

void WriteHints(QWidget& window, const WindowFrame& frame, bool withState) {
  Display* d = XDisplay();
  const Window w = NativeOf(window);
  if (!d || !w) return;
  constexpr long kFunctionsAndDecorations = 1 | 2;
  const long hints[5] = {kFunctionsAndDecorations, static_cast<long>(frame.functions),
                         static_cast<long>(frame.decorations), 0, 0};
  const Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
  XChangeProperty(d, w, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(hints), 5);
  if (withState && frame.skipTaskbar) AddState(d, w, "_NET_WM_STATE_SKIP_TASKBAR");
  XFlush(d);
}

}  // namespace

std::optional<QMargins> ReportedFrameExtents(const QWidget& window) {
  Display* d = XDisplay();
  const Window w = NativeOf(window);
  if (!d || !w) return std::nullopt;
  const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", True);
  if (extents == None) return std::nullopt;  // no window manager has said it yet
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<QMargins> found;
  if (XGetWindowProperty(d, w, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data && type == XA_CARDINAL && format == 32 && count == 4) {
    const auto* v = reinterpret_cast<const long*>(data);  // left, right, top, bottom
    found = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                     static_cast<int>(v[3]));
  }
  if (data) XFree(data);
  return found;
}

void RequestFrameExtents(const QWidget& window) {
  Display* d = XDisplay();
  const Window w = NativeOf(window);
  if (!d || !w) return;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
  e.xclient.format = 32;
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(d);
}

}  // namespace morvane
