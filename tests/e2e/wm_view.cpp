/*
 * Reads what a window manager has done from the X server, through window properties and the window
 * tree. Atoms, ManagerName and ActiveWindow turn the raw values of a property into names or a
 * window. The tree queries rely on a manager that reparents: a framed window no longer has the
 * root as its parent.
 */
#include "wm_view.h"

#include <unistd.h>

// X11 last: its macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace morvane::testing {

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
  // The root property holds the id of a window the manager keeps, and the name is read from that
  // one. Without the property the result is empty, so a caller can poll.
  const std::vector<long> check = Longs(DefaultRootWindow(dpy_), "_NET_SUPPORTING_WM_CHECK");
  return check.empty() ? QString() : Utf8(static_cast<XWindow>(check[0]), "_NET_WM_NAME");
}

std::optional<QRect> WmView::OuterRect(XWindow w) {
  const Window root = DefaultRootWindow(dpy_);
  Window at = w;
  for (;;) {
    Window r = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy_, at, &r, &parent, &children, &count)) return std::nullopt;
    if (children) XFree(children);
    // The climb stops just below the root, at the outermost frame, or at w itself if nothing has
    // reparented it.
    if (parent == root || parent == 0) break;
    at = parent;
  }
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy_, at, &a)) return std::nullopt;
  // X reports the size without the border, so both sides are added: 100 wide with a border of 2
  // gives 104.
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
    // Each probe gets 15 looks of 20 ms. The limit is checked only between probes: with 5000, 16
    // probes use 4800 and a 17th may run on to 5100.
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
  // From a pager (2): the manager does not second-guess it.
  SendMessage(DefaultRootWindow(dpy_), SubstructureRedirectMask | SubstructureNotifyMask, w, "_NET_ACTIVE_WINDOW", 2);
}

std::optional<XWindow> WmView::Titled(const QString& title) {
  return TitledWithin(DefaultRootWindow(dpy_), title);
}

std::optional<XWindow> WmView::TitledWithin(XWindow parent, const QString& title) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned int count = 0;
  std::optional<XWindow> found;
  if (!XQueryTree(dpy_, parent, &root, &up, &children, &count)) return found;
  // Depth first, since a framed window sits below its frame and not directly under the root. A
  // window with the title that is not viewable is passed over, and the search goes on.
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
