#include "window_system.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace morvane {
namespace {

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// Ends a nested loop once the watched window is hidden. A close that the
// window refuses leaves it open, and minimising (a spontaneous hide) keeps
// it shown, so neither ends the loop.
class HideWatcher : public QObject {
 public:
  HideWatcher(QWidget& w, QEventLoop& loop) : window_(w), loop_(loop) { w.installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide && !window_.isVisible()) loop_.quit();
    return false;
  }

 private:
  QWidget& window_;
  QEventLoop& loop_;
};

// Lets a box take only keys pressed while it is open. The Enter that opened
// it may still be down, and the X server repeats a held key as a release
// and a press with one timestamp, which Qt does not always mark as a repeat:
// neither that release nor those presses may answer the box.
class FreshKeysOnly : public QObject {
 public:
  explicit FreshKeysOnly(QWidget& box) : box_(box) { QCoreApplication::instance()->installEventFilter(this); }
  ~FreshKeysOnly() override { QCoreApplication::instance()->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    // Every key event reaches its window first, whichever window has it.
    if (watched->isWindowType()) {
      if (e->type() == QEvent::KeyRelease) {
        lastRelease_[key->key()] = key->timestamp();
      } else {
        const auto released = lastRelease_.constFind(key->key());
        repeated_ = key->isAutoRepeat() ||
                    (released != lastRelease_.constEnd() && *released == key->timestamp());
      }
      return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &box_) return false;
    if (e->type() == QEvent::KeyPress) {
      if (repeated_) return true;
      pressedHere_.insert(key->key());
      return false;
    }
    return !pressedHere_.contains(key->key());
  }

 private:
  QWidget& box_;
  QHash<int, quint64> lastRelease_;  // by key: the timestamp of its last release
  bool repeated_ = false;            // the key press being delivered is a repeat
  QSet<int> pressedHere_;
};

class RealWindowSystem final : public WindowSystem {
 public:
  void MessageBox(const QString& text, MsgIcon icon) override {
    QMessageBox box(ToQtIcon(icon), QString::fromLatin1(kAppTitle), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // The texts carry file names the player chose; none is markup.
    box.setTextFormat(Qt::PlainText);
    FreshKeysOnly keys(box);
    box.exec();
  }

  void ShowModal(QWidget& window) override {
    QPointer<QWidget> guard(&window);
    if (auto* dialog = qobject_cast<QDialog*>(&window)) {
      dialog->exec();
      return;
    }
    QEventLoop loop;
    HideWatcher watcher(window, loop);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    const Qt::WindowModality before = window.windowModality();
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    // A window hidden while it was being shown has already ended the wait.
    if (guard && guard->isVisible()) loop.exec(QEventLoop::DialogExec);
    if (guard) guard->setWindowModality(before);
  }

  void EndProgram() override {
    std::fflush(nullptr);  // _Exit skips the flush of what was printed
    std::_Exit(0);
  }
};

RealWindowSystem& Real() {
  static RealWindowSystem real;
  return real;
}

WindowSystem* g_current = nullptr;

}  // namespace

WindowSystem& Ws() { return g_current ? *g_current : Real(); }
void SetWindowSystem(WindowSystem* replacement) { g_current = replacement; }

}  // namespace morvane
