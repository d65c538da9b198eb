#include "window_system.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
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

// Ends a nested loop when the watched window is hidden or closed.
class HideWatcher : public QObject {
 public:
  HideWatcher(QWidget& w, QEventLoop& loop) : loop_(loop) { w.installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide || e->type() == QEvent::Close) loop_.quit();
    return false;
  }

 private:
  QEventLoop& loop_;
};

class RealWindowSystem final : public WindowSystem {
 public:
  void MessageBox(const QString& text, MsgIcon icon) override {
    QMessageBox box(ToQtIcon(icon), QString::fromLatin1(kAppTitle), text, QMessageBox::Ok,
                    QApplication::activeWindow());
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
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    if (guard && guard->isVisible()) loop.exec(QEventLoop::DialogExec);
    if (guard) guard->setWindowModality(Qt::NonModal);
  }

  void EndProgram() override { std::_Exit(0); }
};

RealWindowSystem& Real() {
  static RealWindowSystem real;
  return real;
}

WindowSystem* g_current = nullptr;
QString g_programFolder;

}  // namespace

WindowSystem& Ws() { return g_current ? *g_current : Real(); }
void SetWindowSystem(WindowSystem* replacement) { g_current = replacement; }

QString ProgramFolder() {
  if (!g_programFolder.isEmpty()) return g_programFolder;
  QString dir = QCoreApplication::applicationDirPath();
  while (dir.size() > 1 && dir.endsWith('/')) dir.chop(1);
  return dir;
}

void SetProgramFolder(const QString& folder) { g_programFolder = folder; }

}  // namespace morvane
