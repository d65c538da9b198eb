#include "window_system.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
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

class RealWindowSystem final : public WindowSystem {
 public:
  void MessageBox(const QString& text, MsgIcon icon) override {
    QMessageBox box(ToQtIcon(icon), QString::fromLatin1(kAppTitle), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // The texts carry file names the player chose; none is markup.
    box.setTextFormat(Qt::PlainText);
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
