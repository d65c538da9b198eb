#include "wm_view.h"

#include <unistd.h>

// X11 last: its macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace morvane::testing {
namespace {

int IgnoreXError(Display*, XErrorEvent*) { return 0; }  // windows come and go

}  // namespace

WmView::WmView(const QString& display) : dpy_(XOpenDisplay(display.toLatin1().constData())) {
  XSetErrorHandler(IgnoreXError);
}

WmView::~WmView() {
  if (dpy_) XCloseDisplay(dpy_);
}

std::vector<long> WmView::Longs(XWindow w, const char* property) {
  std::vector<long> values;
  const Atom name = XInternAtom(dpy_, property, True);
  if (name == None) return values;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy_, w, name, 0, 256, False, AnyPropertyType, &type, &format, &count, &after,
                         &data) == Success &&
      data && format == 32) {
    const auto* v = reinterpret_cast<const long*>(data);
    values.assign(v, v + count);
  }
  if (data) XFree(data);
  return values;
}

QStringList WmView::Atoms(XWindow w, const char* property) {
  QStringList names;
  for (long atom : Longs(w, property)) {
    char* name = XGetAtomName(dpy_, static_cast<Atom>(atom));
    if (!name) continue;
    names << QString::fromLatin1(name);
    XFree(name);
  }
  return names;
}

QString WmView::ManagerName() {
  const std::vector<long> check = Longs(DefaultRootWindow(dpy_), "_NET_SUPPORTING_WM_CHECK");
  if (check.empty()) return {};
  const Atom utf8 = XInternAtom(dpy_, "UTF8_STRING", False);
  const Atom name = XInternAtom(dpy_, "_NET_WM_NAME", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  QString found;
  if (XGetWindowProperty(dpy_, static_cast<Window>(check[0]), name, 0, 64, False, utf8, &type, &format,
                         &count, &after, &data) == Success &&
      data && format == 8)
    found = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(count));
  if (data) XFree(data);
  return found;
}

std::optional<QRect> WmView::OuterRect(XWindow w) {
  const Window root = DefaultRootWindow(dpy_);
  Window at = w;
  for (;;) {
    Window r = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy_, at, &r, &parent, &children, &count)) return std::nullopt;
    if (children) XFree(children);
    if (parent == root || parent == 0) break;
    at = parent;
  }
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy_, at, &a)) return std::nullopt;
  return QRect(a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width);
}

// A manager that has only just named itself may still miss a window mapped
// in the moment: each probe gets 300 ms, then a new one is mapped.
bool WmView::ManagesNewWindows(int limitMs) {
  const Window root = DefaultRootWindow(dpy_);
  for (int waited = 0; waited < limitMs;) {
    const Window probe = XCreateSimpleWindow(dpy_, root, 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(dpy_, probe);
    XFlush(dpy_);
    bool framed = false;
    for (int tried = 0; tried < 300 && !framed; tried += 20, waited += 20) {
      usleep(20000);
      Window r = 0, parent = 0, *children = nullptr;
      unsigned int count = 0;
      if (XQueryTree(dpy_, probe, &r, &parent, &children, &count)) framed = parent != root;
      if (children) XFree(children);
    }
    XDestroyWindow(dpy_, probe);
    XSync(dpy_, False);
    if (framed) return true;
  }
  return false;
}

XWindow WmView::ActiveWindow() {
  const std::vector<long> active = Longs(DefaultRootWindow(dpy_), "_NET_ACTIVE_WINDOW");
  return active.empty() ? 0 : static_cast<XWindow>(active[0]);
}

bool WmView::IsFramedAndShown(XWindow w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy_, w, &a) || a.map_state != IsViewable) return false;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(dpy_, w, &root, &parent, &children, &count)) return false;
  if (children) XFree(children);
  return parent != root;
}

void WmView::Activate(XWindow w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(dpy_, "_NET_ACTIVE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 2;  // from a pager: the manager does not second-guess it
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy_, DefaultRootWindow(dpy_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(dpy_);
}

std::optional<XWindow> WmView::Titled(const QString& title) {
  return TitledWithin(DefaultRootWindow(dpy_), title);
}

std::optional<XWindow> WmView::TitledWithin(XWindow parent, const QString& title) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned int count = 0;
  std::optional<XWindow> found;
  if (!XQueryTree(dpy_, parent, &root, &up, &children, &count)) return found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    XWindowAttributes a;
    if (XFetchName(dpy_, children[i], &name) && name) {
      if (QString::fromUtf8(name) == title && XGetWindowAttributes(dpy_, children[i], &a) &&
          a.map_state == IsViewable)
        found = children[i];
      XFree(name);
    }
    if (!found) found = TitledWithin(children[i], title);
  }
  if (children) XFree(children);
  return found;
}

}  // namespace morvane::testing
