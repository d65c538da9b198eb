#pragma once
// One press, one action, in every window of the program. The X server
// repeats a held key; those repeats, and the release of a key that was
// pressed in another window (or before the window opened), reach no button,
// dialog or splash. A window answers only keys whose press began in it.
// What repeats without pressing anything repeats as on any desktop: the
// arrows, and typing in a text box.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class QKeyEvent;
class QWindow;

namespace morvane {

class FreshKeysRule final : public QObject {
 public:
  // keysDownNow gives the native codes of the keys down at this moment, to
  // forget a key let go while another program had the keyboard; empty
  // where the platform cannot tell.
  explicit FreshKeysRule(std::function<QSet<quint32>()> keysDownNow = {});

  // A release as the window system saw it, also one that never reached a
  // window (Qt drops keys for a window that a modal one blocks).
  void NoteRelease(quint32 nativeCode, quint64 timestamp);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Down {
    QPointer<QWindow> window;  // where the press began; null: before the program
    quint64 pressedAt = 0;
  };

  bool Repeated(const QKeyEvent& key, quint32 code) const;
  bool TakePress(QWindow& window, const QKeyEvent& key);
  bool TakeRelease(QWindow& window, const QKeyEvent& key);
  static bool RepeatsThere(const QWindow& window, const QKeyEvent& key);
  void ForgetKeysLetGo();

  std::function<QSet<quint32>()> keysDownNow_;
  // All by native key code.
  QHash<quint32, Down> down_;
  QHash<quint32, quint64> lastRelease_;             // the time of its last release
  QHash<quint32, QPointer<QWindow>> releasedFrom_;  // where the press of that release began
  QHash<quint32, quint64> seenReleased_;            // the window system's last release
};

// Puts the rule on the whole application, once. On X11 it also asks the
// server for repeats without releases between them, so that a repeat is
// never taken for a release (which would click a button held with Space).
void InstallFreshKeysRule();

}  // namespace morvane
