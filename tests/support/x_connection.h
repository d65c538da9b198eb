#pragma once
// A real-X test's own connection to the X server, closed with the object:
// what a plain client and a window manager's view both need, reading
// windows' properties and sending client messages.

#include <QByteArray>
#include <QString>
#include <vector>

// Xlib's Display and Window without its macros, which clash with Qt's names.
struct _XDisplay;

namespace morvane::testing {

using XWindow = unsigned long;

class XConnection {
 public:
  explicit XConnection(const QString& display);
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;
  bool ok() const { return dpy_ != nullptr; }

  // Whether the window carries the property, e.g. "_NET_WM_ICON".
  bool HasProperty(XWindow w, const char* name);
  // The 32-bit values of a property such as _MOTIF_WM_HINTS.
  std::vector<long> Longs(XWindow w, const char* property);
  // A UTF8_STRING property such as _NET_WM_NAME, or empty.
  QString Utf8(XWindow w, const char* property);

 protected:
  // A client message of that type about the window, sent to `to` with the
  // event mask, its first value `first` and its time now.
  void SendMessage(XWindow to, long mask, XWindow about, const char* type, long first);

  _XDisplay* dpy_;

 private:
  // Reads up to `length` 32-bit units of the property, of any type or of
  // the type named; false when the window has no such property.
  bool Read(XWindow w, const char* property, long length, const char* type, int* format,
            std::vector<long>* longs, QByteArray* bytes);
};

}  // namespace morvane::testing
