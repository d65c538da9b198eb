#pragma once
// The window manager's word on windows, read from the X server as a desktop
// tool would: the actions it allows, the states it keeps, the frame it
// drew, and the hints the window gave it.

#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "support/x_connection.h"

namespace morvane::testing {

class WmView : public XConnection {
 public:
  using XConnection::XConnection;

  // The atoms of a property such as _NET_WM_ALLOWED_ACTIONS, by name.
  QStringList Atoms(XWindow w, const char* property);
  // The name of the window manager that holds the display, or empty.
  QString ManagerName();
  // The window (a manager's frame, or the window itself) that holds w on
  // the root, with its place on the screen.
  std::optional<QRect> OuterRect(XWindow w);
  // Maps a window of its own and waits (limitMs at most) until a window
  // manager has framed it: the manager has taken the display.
  bool ManagesNewWindows(int limitMs);
  // A window of that title anywhere on the screen.
  std::optional<XWindow> Titled(const QString& title);
  // The window the manager holds active (_NET_ACTIVE_WINDOW), or 0.
  XWindow ActiveWindow();
  // Whether w is on the screen inside a frame of the manager's own.
  bool IsFramedAndShown(XWindow w);
  // Asks the manager to make w active, as a pager or task bar does.
  void Activate(XWindow w);

 private:
  std::optional<XWindow> TitledWithin(XWindow parent, const QString& title);
};

}  // namespace morvane::testing
