/*
 * Looks at and drives windows through plain Xlib calls, and prepares a folder and environment to
 * run the game in. XClient lists, names, measures and grabs windows and sends key presses and
 * close requests. The WindowTest makers turn its queries into conditions, which WaitForWindow
 * checks on every mapped window through the polling loop of WaitFor. GameFolder copies the
 * executable and its sounds, and its ok() must hold before the game is started.
 */
#include "support/real_x_client.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <poll.h>

// X11 last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace morvane::testing {

using Clock = std::chrono::steady_clock;

// The condition is checked once more after the deadline, so it runs at least once even with a
// limit of zero, and a change during the last sleep still counts.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    if (condition()) return true;
    QThread::msleep(20);
  }
  return condition();
}

std::vector<XWindow> XClient::MappedWindows() {
  std::vector<XWindow> found;
  Window root = DefaultRootWindow(dpy_), parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(dpy_, root, &root, &parent, &children, &count)) return found;
  // A window can vanish after the tree was read; its attributes then fail and it is skipped.
  // Override-redirect windows, such as menus and tooltips, are left out too.
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(dpy_, children[i], &a) && a.map_state == IsViewable &&
        !a.override_redirect)
      found.push_back(children[i]);
  }
  if (children) XFree(children);
  return found;
}

QString XClient::Title(XWindow w) {
  char* name = nullptr;
  QString title;
  if (XFetchName(dpy_, w, &name) && name) {
    title = QString::fromUtf8(name);
    XFree(name);
  }
  return title;
}

// Searches depth first and stops at the first title found, so a frame's own title wins over that
// of the window inside it.
QString XClient::TitleWithin(XWindow w) {
  const QString own = Title(w);
  if (!own.isEmpty()) return own;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  QString found;
  if (XQueryTree(dpy_, w, &root, &parent, &children, &count))
    for (unsigned int i = 0; i < count && found.isEmpty(); ++i) found = TitleWithin(children[i]);
  if (children) XFree(children);
  return found;
}

void XClient::WatchTopLevelMaps() {
  XSelectInput(dpy_, DefaultRootWindow(dpy_), SubstructureNotifyMask);
  // Waits until the server has handled the selection, so that a window mapped right after this
  // call is reported.
  XSync(dpy_, False);
}

std::optional<XWindow> XClient::NextTopLevelMap(std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  const Window root = DefaultRootWindow(dpy_);
  for (;;) {
    // Xlib may already have read events into its own queue, where poll cannot see them. The queue
    // is therefore emptied before the wait on the socket, and an event already there is returned
    // even with a limit of zero.
    while (XPending(dpy_)) {
      XEvent e;
      XNextEvent(dpy_, &e);
      if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect)
        return e.xmap.window;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd fd{ConnectionNumber(dpy_), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
  }
}

std::vector<XWindow> XClient::GameWindows() {
  std::vector<XWindow> found;
  for (XWindow w : MappedWindows())
    if (Title(w) == QStringLiteral("Morvane Poker")) found.push_back(w);
  return found;
}

QSize XClient::Size(XWindow w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy_, w, &a)) return {};
  return QSize(a.width, a.height);
}

QImage XClient::Grab(XWindow w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy_, w, &a)) return {};
  XImage* shot = XGetImage(dpy_, w, 0, 0, static_cast<unsigned>(a.width),
                           static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (!shot) return {};
  // The shifts below expect eight bits per colour with red on top: a pixel of 0x336699 gives red
  // 0x33, green 0x66 and blue 0x99.
  QImage image(a.width, a.height, QImage::Format_RGB32);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const unsigned long p = XGetPixel(shot, x, y);
      image.setPixel(x, y, qRgb(static_cast<int>((p & shot->red_mask) >> 16),
                                static_cast<int>((p & shot->green_mask) >> 8),
                                static_cast<int>(p & shot->blue_mask)));
    }
  XDestroyImage(shot);
  return image;
}

bool XClient::HasWindowManager() {
  return HasProperty(DefaultRootWindow(dpy_), "_NET_SUPPORTING_WM_CHECK");
}

void XClient::AskToClose(XWindow w) {
  SendMessage(w, NoEventMask, w, "WM_PROTOCOLS", static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False)));
}

// The fake key goes to whichever window has the focus, so that is set first.
void XClient::PressKey(XWindow w, unsigned long keysym, int holdMs) {
  XSetInputFocus(dpy_, w, RevertToParent, CurrentTime);
  const KeyCode key = XKeysymToKeycode(dpy_, keysym);
  XTestFakeKeyEvent(dpy_, key, True, CurrentTime);
  // Without this flush the press would wait in Xlib's buffer during the sleep and reach the server
  // together with the release.
  XFlush(dpy_);
  if (holdMs > 0) QThread::msleep(static_cast<unsigned long>(holdMs));
  XTestFakeKeyEvent(dpy_, key, False, CurrentTime);
  XFlush(dpy_);
}

void XClient::PressEnter(XWindow w, int holdMs) { PressKey(w, XK_Return, holdMs); }

void XClient::PressWith(XWindow w, unsigned long modifier, unsigned long keysym, int holdMs) {
  XSetInputFocus(dpy_, w, RevertToParent, CurrentTime);
  const KeyCode mod = XKeysymToKeycode(dpy_, modifier);
  XTestFakeKeyEvent(dpy_, mod, True, CurrentTime);
  XFlush(dpy_);
  // The whole press and release falls between the modifier's two events.
  PressKey(w, keysym, holdMs);
  XTestFakeKeyEvent(dpy_, mod, False, CurrentTime);
  XFlush(dpy_);
}

GameFolder::GameFolder() : GameFolder(QStringLiteral(MORVANE_GAME)) {}

// The copy gets the fixed name from executable(), whatever the build is called. ok_ stays false
// without a folder, and after one failed copy the rest are skipped.
GameFolder::GameFolder(const QString& game) {
  if (!dir_.isValid()) return;
  ok_ = QFile::copy(game, executable()) &&
        QFile::setPermissions(executable(), QFile::permissions(game));
  const QDir built = QFileInfo(game).dir();
  for (const char* wav : {"deal.wav", "win.wav"})
    ok_ = ok_ && QFile::copy(built.filePath(QString::fromLatin1(wav)),
                             filePath(QString::fromLatin1(wav)));
}

bool WriteQuotedItem(const QString& path, const QByteArray& item) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  // Two quotes, a carriage return and a line feed make the four extra bytes: an item of 3 bytes
  // gives a file of 7.
  return f.write(QByteArray("\"") + item + "\"\r\n") == item.size() + 4;
}

bool GameFolder::WriteScoreFile(const QString& name, const QByteArray& item) const {
  return WriteQuotedItem(filePath(name), item);
}

QProcessEnvironment GameEnvironment(const QString& display) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  // With the platform set to xcb as well, the game cannot end up on the desktop's Wayland session.
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  return env;
}

std::optional<XWindow> WaitForWindow(XClient& client, const WindowTest& test,
                                     std::chrono::milliseconds limit) {
  std::optional<XWindow> found;
  WaitFor(
      [&] {
        // Later matches overwrite earlier ones, which leaves the topmost.
        for (XWindow w : client.MappedWindows())  // bottom to top
          if (test(w)) found = w;
        return found.has_value();
      },
      limit);
  return found;
}

// The tolerance of one pixel absorbs rounding: at scale 1.5 the width is 1063.5, so 1063 and 1064
// pass and 1065 does not. The test keeps a reference to client, which must outlive it.
WindowTest IsTable(XClient& client, double scale) {
  return [&client, scale](XWindow w) {
    return client.Title(w) == QLatin1String("Morvane Poker") &&
           std::abs(client.Size(w).width() - 709 * scale) <= 1;
  };
}

// The list is stored in the test, so windows that appear later are not excluded.
WindowTest IsGameWindowBesides(XClient& client, std::vector<XWindow> others) {
  return [&client, others = std::move(others)](XWindow w) {
    return std::find(others.begin(), others.end(), w) == others.end() &&
           client.Title(w) == QLatin1String("Morvane Poker");
  };
}

WindowTest IsTitled(XClient& client, const QString& title) {
  return [&client, title](XWindow w) { return client.Title(w) == title; };
}

}  // namespace morvane::testing
