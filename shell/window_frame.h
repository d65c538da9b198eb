#pragma once
// What the window manager's frame around a window offers: which buttons and
// border it draws (decorations), what the player may do with the window
// (functions), and whether the task bar lists it. Qt's window flags say some
// of it; the window manager's own hints (Motif's, and the task-bar state)
// say the rest, and are written on the window before every showing.

#include <QMargins>
#include <optional>

class QWidget;

namespace morvane {

struct WindowFrame {
  // Motif's bits: functions, then decorations.
  enum Function : unsigned { kResize = 2, kMove = 4, kMinimize = 8, kMaximize = 16, kClose = 32 };
  enum Decoration : unsigned {
    kBorder = 2, kResizeHandle = 4, kTitle = 8, kMenu = 16, kMinimizeButton = 32, kMaximizeButton = 64
  };
  unsigned functions = 0;
  unsigned decorations = 0;
  bool skipTaskbar = false;
  // A blank icon of its own: without one a window manager may show the icon
  // of the window it belongs to (openbox shows the table's).
  bool blankIcon = false;
};

// The game's windows as they were designed.
namespace frames {
// Minimise and close, no maximise, not resizable.
inline constexpr WindowFrame kTable{WindowFrame::kMove | WindowFrame::kMinimize | WindowFrame::kClose,
                                    WindowFrame::kBorder | WindowFrame::kTitle | WindowFrame::kMenu |
                                        WindowFrame::kMinimizeButton,
                                    false};
// A fixed dialog border with a close box, not in the task bar.
inline constexpr WindowFrame kAbout{WindowFrame::kMove | WindowFrame::kClose,
                                    WindowFrame::kBorder | WindowFrame::kTitle | WindowFrame::kMenu,
                                    true};
// No title bar, not in the task bar.
inline constexpr WindowFrame kSplash{WindowFrame::kMove, 0, true};
// No control box at all, a resizable border.
inline constexpr WindowFrame kNameDialog{WindowFrame::kMove | WindowFrame::kResize,
                                         WindowFrame::kBorder | WindowFrame::kResizeHandle |
                                             WindowFrame::kTitle,
                                         false, true};
// A fixed border, the close box and the system menu.
inline constexpr WindowFrame kAward{WindowFrame::kMove | WindowFrame::kClose,
                                    WindowFrame::kBorder | WindowFrame::kTitle | WindowFrame::kMenu,
                                    false};
}  // namespace frames

// Keeps the frame's hints on the window: written as soon as it has a native
// window and again before each showing (a window manager drops the task-bar
// state when a window is hidden). Under openbox, which keeps minimise and
// maximise on every framed window whatever Motif's hints say, a titled
// window without minimise is typed as a torn-off toolbar, the one kind it
// frames with its title and close alone. Nothing happens off X11.
void SetFrame(QWidget& window, const WindowFrame& frame);

// The frame round the window in device pixels, as the window manager has
// reported it (_NET_FRAME_EXTENTS); nothing while it has not said.
std::optional<QMargins> ReportedFrameExtents(const QWidget& window);

// Asks the window manager to report the frame it would give the window,
// before the window shows.
void RequestFrameExtents(const QWidget& window);

// What to reckon with where the window manager has not said: more than the
// frames of the common window managers (title bars of 20 to 40 pixels).
inline constexpr QMargins kSafeFrameBound{8, 48, 8, 8};

}  // namespace morvane
