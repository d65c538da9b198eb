#include "shell/fresh_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace morvane {
namespace {

// Events that a test makes carry no native code: they are told apart by
// their key, above every native code.
constexpr quint32 kNoNativeCode = 0x80000000u;

quint32 CodeOf(const QKeyEvent& key) {
  return key.nativeScanCode() != 0 ? key.nativeScanCode()
                                   : kNoNativeCode | static_cast<quint32>(key.key());
}

}  // namespace

FreshKeysRule::FreshKeysRule(std::function<QSet<quint32>()> keysDownNow)
    : keysDownNow_(std::move(keysDownNow)) {
  // A key held as the program starts (the Enter that started it) began in
  // no window of ours.
  if (keysDownNow_)
    for (quint32 code : keysDownNow_()) down_.insert(code, Down{});
}

bool FreshKeysRule::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      // Each key event reaches its window before the widget that takes it,
      // so the window decides.
      if (!watched->isWindowType()) return false;
      auto& window = *static_cast<QWindow*>(watched);
      const auto& key = *static_cast<QKeyEvent*>(event);
      return event->type() == QEvent::KeyPress ? !TakePress(window, key) : !TakeRelease(window, key);
    }
    case QEvent::ShortcutOverride: {
      // Asked before the press reaches its window: a repeat fires no
      // shortcut; taken as the widget's, it goes on to the window above.
      const auto& key = *static_cast<QKeyEvent*>(event);
      if (!Repeated(key, CodeOf(key))) return false;
      event->accept();
      return true;
    }
    case QEvent::ApplicationStateChange:
      if (QGuiApplication::applicationState() == Qt::ApplicationActive) ForgetKeysLetGo();
      return false;
    default:
      return false;
  }
}

// A repeat comes marked, or (with repeats that come as a release and a
// press) right after a release of the same time, or as a press of a key
// that is down already.
bool FreshKeysRule::Repeated(const QKeyEvent& key, quint32 code) const {
  if (key.isAutoRepeat()) return true;
  if (const auto held = down_.constFind(code); held != down_.constEnd()) {
    // Unless the key was let go in between where no window of ours saw it.
    const auto seen = seenReleased_.constFind(code);
    return seen == seenReleased_.constEnd() || *seen <= held->pressedAt ||
           *seen == key.timestamp();
  }
  const auto released = lastRelease_.constFind(code);
  return released != lastRelease_.constEnd() && key.timestamp() != 0 && *released == key.timestamp();
}

bool FreshKeysRule::TakePress(QWindow& window, const QKeyEvent& key) {
  const quint32 code = CodeOf(key);
  if (!Repeated(key, code)) {
    down_.insert(code, Down{&window, key.timestamp()});
    return true;
  }
  const auto held = down_.constFind(code);
  const QPointer<QWindow> began = held != down_.constEnd() ? held->window : releasedFrom_.value(code);
  down_.insert(code, Down{began, held != down_.constEnd() ? held->pressedAt : 0});
  return began == &window && RepeatsThere(window, key);
}

bool FreshKeysRule::TakeRelease(QWindow& window, const QKeyEvent& key) {
  if (key.isAutoRepeat()) return false;  // the key is still down
  const quint32 code = CodeOf(key);
  const QPointer<QWindow> began = down_.value(code).window;
  down_.remove(code);
  lastRelease_.insert(code, key.timestamp());
  releasedFrom_.insert(code, began);
  return began == &window;
}

// What repeats on every desktop and presses nothing: moving (the arrows, in
// a menu or a file list), and typing in a text box. A key that would leave
// the box or the window (Enter, Escape, Tab) does not repeat.
bool FreshKeysRule::RepeatsThere(const QWindow& window, const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return false;
    default:
      return qobject_cast<const QLineEdit*>(window.focusObject()) != nullptr;
  }
}

void FreshKeysRule::NoteRelease(quint32 nativeCode, quint64 timestamp) {
  seenReleased_.insert(nativeCode, timestamp);
}

void FreshKeysRule::ForgetKeysLetGo() {
  if (!keysDownNow_) return;
  const QSet<quint32> now = keysDownNow_();
  for (auto it = down_.begin(); it != down_.end();) {
    if (!(it.key() & kNoNativeCode) && !now.contains(it.key()))
      it = down_.erase(it);
    else
      ++it;
  }
}

}  // namespace morvane

// X11 after all else: its macros (KeyPress, KeyRelease) clash with Qt's names.
#include <QAbstractNativeEventFilter>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace morvane {
namespace {

// Every key release from the X server, before Qt decides which window gets it.
class XcbReleases final : public QAbstractNativeEventFilter {
 public:
  explicit XcbReleases(FreshKeysRule& rule) : rule_(&rule) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (!rule_ || type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) == XCB_KEY_RELEASE) {
      const auto* release = static_cast<const xcb_key_release_event_t*>(message);
      rule_->NoteRelease(release->detail, release->time);
    }
    return false;
  }

 private:
  QPointer<FreshKeysRule> rule_;
};

}  // namespace

void InstallFreshKeysRule() {
  static QPointer<FreshKeysRule> installed;
  auto* app = QCoreApplication::instance();
  if (installed || !app) return;
  std::function<QSet<quint32>()> keysDownNow;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (Display* display = x11 ? x11->display() : nullptr) {
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display, True, &supported);
    keysDownNow = [display] {
      char keys[32] = {};
      XQueryKeymap(display, keys);
      QSet<quint32> down;
      for (quint32 code = 0; code < 256; ++code)
        if (keys[code / 8] & (1 << (code % 8))) down.insert(code);
      return down;
    };
  }
  installed = new FreshKeysRule(std::move(keysDownNow));
  installed->setParent(app);
  app->installEventFilter(installed);
  if (x11) {
    static XcbReleases releases(*installed);
    app->installNativeEventFilter(&releases);
  }
}

}  // namespace morvane
