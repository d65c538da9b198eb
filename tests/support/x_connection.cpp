#include "support/x_connection.h"

// X11 last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace morvane::testing {
namespace {
// Windows come and go while the client looks at them (the splash goes at the
// hand-over): a request about one that has just gone fails and its caller
// sees the failure, where Xlib's own handler would end the test process.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }
}  // namespace

XConnection::XConnection(const QString& display) : dpy_(XOpenDisplay(display.toLatin1().constData())) {
  XSetErrorHandler(IgnoreXError);
}

XConnection::~XConnection() {
  if (dpy_) XCloseDisplay(dpy_);
}

bool XConnection::Read(XWindow w, const char* property, long length, const char* type, int* format,
                       std::vector<long>* longs, QByteArray* bytes) {
  const Atom name = XInternAtom(dpy_, property, True);
  if (name == None) return false;  // no window has it yet
  Atom wanted = AnyPropertyType;
  if (type && (wanted = XInternAtom(dpy_, type, True)) == None) return false;
  Atom actual = None;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool read = XGetWindowProperty(dpy_, w, name, 0, length, False, wanted, &actual, format, &count,
                                       &after, &data) == Success &&
                    actual != None;
  if (read && data && *format == 32 && longs) {
    const auto* v = reinterpret_cast<const long*>(data);  // Xlib hands 32-bit values over as longs
    longs->assign(v, v + count);
  }
  if (read && data && *format == 8 && bytes)
    *bytes = QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(count));
  if (data) XFree(data);
  return read;
}

bool XConnection::HasProperty(XWindow w, const char* name) {
  int format = 0;
  return Read(w, name, 0, nullptr, &format, nullptr, nullptr);
}

std::vector<long> XConnection::Longs(XWindow w, const char* property) {
  std::vector<long> values;
  int format = 0;
  Read(w, property, 256, nullptr, &format, &values, nullptr);
  return values;
}

QString XConnection::Utf8(XWindow w, const char* property) {
  QByteArray text;
  int format = 0;
  Read(w, property, 64, "UTF8_STRING", &format, nullptr, &text);
  return QString::fromUtf8(text);
}

void XConnection::SendMessage(XWindow to, long mask, XWindow about, const char* type, long first) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = about;
  e.xclient.message_type = XInternAtom(dpy_, type, False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = first;
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy_, to, False, mask, &e);
  XFlush(dpy_);
}

}  // namespace morvane::testing
