#pragma once
// What the real-X tests share: a plain X client that looks at the game's
// windows and presses keys as a window manager and a player would, and the
// built game started from a fresh program folder of its own.

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "support/x_connection.h"

namespace morvane::testing {

// Polls every 20 ms until the condition holds; false once the time is up.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit);

class XClient : public XConnection {
 public:
  using XConnection::XConnection;

  // The mapped top-level windows titled "Morvane Poker", in stacking order.
  std::vector<XWindow> GameWindows();
  // Every mapped top-level window, titled or not (the splash has no title).
  std::vector<XWindow> MappedWindows();
  QString Title(XWindow w);
  QSize Size(XWindow w);
  // What the window shows now, as the X server has it.
  QImage Grab(XWindow w);
  // The title of the window or of the first titled window inside it: a
  // window manager's frame holds the client's window.
  QString TitleWithin(XWindow w);

  // Top-level maps as the server reports them: after WatchTopLevelMaps,
  // NextTopLevelMap gives each window mapped on the root (a window manager's
  // frame, where one runs) the moment the event arrives.
  void WatchTopLevelMaps();
  std::optional<XWindow> NextTopLevelMap(std::chrono::milliseconds limit);

  // True once a window manager has announced itself on the root.
  bool HasWindowManager();

  // What the close box does: the window manager asks the window to close.
  void AskToClose(XWindow w);

  // The player presses a key in the window and lets it go after holdMs; a
  // real press lasts about 100 ms, `xdotool key` only 12.
  void PressKey(XWindow w, unsigned long keysym, int holdMs = 100);
  void PressEnter(XWindow w, int holdMs = 100);
  // A key with a modifier held around it, such as Ctrl+V.
  void PressWith(XWindow w, unsigned long modifier, unsigned long keysym, int holdMs = 100);
};

// Writes a record file holding one quoted item, as the game writes it.
bool WriteQuotedItem(const QString& path, const QByteArray& item);

// The built game in a fresh program folder: the executable and its two
// sounds, nothing else until the test writes it.
class GameFolder {
 public:
  GameFolder();
  // Another build of the game, with the sounds that lie beside it.
  explicit GameFolder(const QString& game);
  bool ok() const { return ok_; }
  QString path() const { return dir_.path(); }
  QString filePath(const QString& name) const { return dir_.filePath(name); }
  QString executable() const { return filePath(QStringLiteral("morvane-poker")); }

  // Writes a record file holding one quoted item, as the game writes it.
  bool WriteScoreFile(const QString& name, const QByteArray& item) const;

 private:
  QTemporaryDir dir_;
  bool ok_ = false;
};

// The environment that puts the game on the test's own X server.
QProcessEnvironment GameEnvironment(const QString& display);

// Which window a wait looks for.
using WindowTest = std::function<bool(XWindow)>;

// The topmost mapped top-level window that passes the test, looked for
// every 20 ms until the time is up.
std::optional<XWindow> WaitForWindow(XClient& client, const WindowTest& test,
                                     std::chrono::milliseconds limit);

// The table: the game's titled window of 709 pixels' width, times the
// scale that the game runs at (QT_SCALE_FACTOR).
WindowTest IsTable(XClient& client, double scale = 1.0);
// A game window other than those named: a message box or a dialog.
WindowTest IsGameWindowBesides(XClient& client, std::vector<XWindow> others);
// A window of that title, such as the name dialog "High score".
WindowTest IsTitled(XClient& client, const QString& title);

}  // namespace morvane::testing
