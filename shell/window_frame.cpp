#include "shell/window_frame.h"

#include <QByteArray>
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

// The property's first value, or None.
unsigned long FirstValue(Display* d, Window w, Atom property, Atom kind) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long value = None;
  if (XGetWindowProperty(d, w, property, 0, 1, False, kind, &type, &format, &count, &after, &data) == Success &&
      data && type == kind && format == 32 && count == 1)
    value = *reinterpret_cast<const unsigned long*>(data);
  if (data) XFree(data);
  return value;
}

// Whether the window manager that holds the display names itself Openbox.
bool UnderOpenbox(Display* d) {
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const Window manager = FirstValue(d, DefaultRootWindow(d), check, XA_WINDOW);
  if (manager == None) return false;
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool openbox = false;
  if (XGetWindowProperty(d, manager, XInternAtom(d, "_NET_WM_NAME", False), 0, 16, False, utf8, &type,
                         &format, &count, &after, &data) == Success &&
      data && type == utf8 && format == 8)
    openbox = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count)) == "Openbox";
  if (data) XFree(data);
  return openbox;
}

// Openbox leaves minimise and maximise off a torn-off toolbar alone; other
// managers may draw no frame round one, so they keep the dialog type.
void WriteWindowType(Display* d, Window w, const WindowFrame& frame) {
  const bool titled = (frame.decorations & WindowFrame::kTitle) != 0;
  if (!titled || (frame.functions & WindowFrame::kMinimize)) return;
  const Atom property = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
  const Atom toolbar = XInternAtom(d, "_NET_WM_WINDOW_TYPE_TOOLBAR", False);
  const Atom dialog = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  const Atom types[2] = {toolbar, dialog};
  if (UnderOpenbox(d))
    XChangeProperty(d, w, property, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(types), 2);
  else if (FirstValue(d, w, property, XA_ATOM) == toolbar)  // written under openbox, before another took over
    XChangeProperty(d, w, property, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog), 1);
}

// One transparent pixel: an icon that shows nothing.
void WriteBlankIcon(Display* d, Window w) {
  const unsigned long icon[3] = {1, 1, 0};  // width, height, one ARGB pixel
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(icon), 3);
}

void WriteHints(QWidget& window, const WindowFrame& frame, bool withState) {
  Display* d = XDisplay();
  const Window w = NativeOf(window);
  if (!d || !w) return;
  if (withState) WriteWindowType(d, w, frame);
  if (frame.blankIcon) WriteBlankIcon(d, w);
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
