/*
 * Drives a running game from outside through a plain Xlib connection, finding its windows, reading
 * their size, title, properties and pixels, and sending close requests and key strokes. It also
 * prepares a folder with a runnable copy of the game and the environment to start it in. The
 * waiting functions at the end poll the window searches through WaitFor and give an empty optional
 * when the limit passes. Window searches start at the root's children, and all requests of one
 * client share its single display connection.
 */
#include "real_x_client.h"

#include <QDir>
#include <QFile>
#include <QThread>

// X11 last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace morvane::testing {

using Clock = std::chrono::steady_clock;

// Polls about every 20 ms. The last check after the deadline means a zero limit still tests the
// condition once.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    if (condition()) return true;
    QThread::msleep(20);
  }
  return condition();
}

// A display that cannot be opened leaves dpy_ null. Only the destructor tests for that, so the
// connection must be open before any other method is called.
XClient::XClient(const QString& display) : dpy_(XOpenDisplay(display.toLatin1().constData())) {}

XClient::~XClient() {
  if (dpy_) XCloseDisplay(dpy_);
}

// Looks at direct children of the root only, in the server's stacking order from bottom to top.
// Override-redirect windows, such as menus and tooltips, are left out.
std::vector<XWindow> XClient::MappedWindows() {
  std::vector<XWindow> found;
  Window root = DefaultRootWindow(dpy_), parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(dpy_, root, &root, &parent, &children, &count)) return found;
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

// Asks for zero bytes of the value: the returned type alone tells whether the window has the
// property, even an empty one.
bool XClient::HasProperty(XWindow w, const char* name) {
  const Atom property = XInternAtom(dpy_, name, True);
  if (property == None) return false;  // no window has it yet
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(dpy_, w, property, 0, 0, False, AnyPropertyType, &type,
                                        &format, &count, &after, &data);
  if (data) XFree(data);
  return status == Success && type != None;
}

// The fixed shifts need red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: pixel 0x102030
// gives 16, 32, 48.
QImage XClient::Grab(XWindow w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy_, w, &a)) return {};
  XImage* shot = XGetImage(dpy_, w, 0, 0, static_cast<unsigned>(a.width),
                           static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (!shot) return {};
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

void XClient::AskToClose(XWindow w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  XSendEvent(dpy_, w, False, NoEventMask, &e);
  XFlush(dpy_);
}

void XClient::PressKey(XWindow w, unsigned long keysym, int holdMs) {
  // The fake key goes to whichever window has the focus, so the focus must be set first.
  XSetInputFocus(dpy_, w, RevertToParent, CurrentTime);
  const KeyCode key = XKeysymToKeycode(dpy_, keysym);
  XTestFakeKeyEvent(dpy_, key, True, CurrentTime);
  // Without this flush the press could sit in Xlib's buffer during the sleep, and the key would
  // not be held for holdMs.
  XFlush(dpy_);
  if (holdMs > 0) QThread::msleep(static_cast<unsigned long>(holdMs));
  XTestFakeKeyEvent(dpy_, key, False, CurrentTime);
  XFlush(dpy_);
}

void XClient::PressEnter(XWindow w, int holdMs) { PressKey(w, XK_Return, holdMs); }

GameFolder::GameFolder() {
  if (!dir_.isValid()) return;
  const QString game = QStringLiteral(MORVANE_GAME);
  // The first failed copy leaves ok_ false and skips the rest.
  ok_ = QFile::copy(game, executable()) &&
        QFile::setPermissions(executable(), QFile::permissions(game));
  for (const char* wav : {"deal.wav", "win.wav"})
    ok_ = ok_ && QFile::copy(QStringLiteral(MORVANE_BUILD_DIR "/") + wav,
                             filePath(QString::fromLatin1(wav)));
}

bool GameFolder::WriteScoreFile(const QString& name, const QByteArray& item) const {
  QFile f(filePath(name));
  if (!f.open(QIODevice::WriteOnly)) return false;
  // Two quotes, CR and LF make the 4 extra bytes: "1000" needs 8.
  return f.write(QByteArray("\"") + item + "\"\r\n") == item.size() + 4;
}

QProcessEnvironment GameEnvironment(const QString& display) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  // Forces Qt onto X11, even when the tests run inside a Wayland session.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  return env;
}

std::optional<XWindow> WaitForTable(XClient& client, std::chrono::milliseconds limit) {
  std::optional<XWindow> table;
  WaitFor(
      [&] {
        // Width 709 tells the table from other windows with the game's title. If several match,
        // the topmost wins, being listed last.
        for (XWindow w : client.GameWindows())
          if (client.Size(w).width() == 709) table = w;
        return table.has_value();
      },
      limit);
  return table;
}

std::optional<XWindow> WaitForWindowBesides(XClient& client, XWindow table,
                                            std::chrono::milliseconds limit) {
  std::optional<XWindow> other;
  WaitFor(
      [&] {
        for (XWindow w : client.GameWindows())
          if (w != table) other = w;
        return other.has_value();
      },
      limit);
  return other;
}

std::optional<XWindow> WaitForTitled(XClient& client, const QString& title,
                                     std::chrono::milliseconds limit) {
  std::optional<XWindow> found;
  WaitFor(
      [&] {
        // Searches every mapped window, since a dialog's title may differ from the one GameWindows
        // requires.
        for (XWindow w : client.MappedWindows())
          if (client.Title(w) == title) found = w;
        return found.has_value();
      },
      limit);
  return found;
}

}  // namespace morvane::testing
