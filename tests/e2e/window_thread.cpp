/*
 * The player and the windows share one process but not one thread: the player gets its own X
 * connection, while the calling thread keeps the event loop going. An atomic flag, set when the
 * player returns, tells a timer to start closing windows.
 */
#include "window_thread.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "support/real_x_client.h"
#include "shell/about_window.h"

namespace morvane::testing {

void PlayFromOwnThread(const QString& display, const QWidget* keep,
                       const std::function<void(XClient&)>& player) {
  std::atomic<bool> done{false};
  std::thread thread([&] {
    XClient client(display);
    if (client.ok())
      player(client);
    else
      ADD_FAILURE() << "cannot open " << display.toStdString();
    done = true;
  });
  QEventLoop loop;
  QTimer watch;
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!done) return;
    // Closing a box can let the code waiting behind it open another, so the loop quits on a tick
    // that finds nothing visible but `keep`.
    bool open = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || w == keep) continue;
      open = true;
      if (auto* files = qobject_cast<QFileDialog*>(w))
        files->reject();
      else if (auto* box = qobject_cast<QMessageBox*>(w))
        box->done(0);
      else if (auto* about = qobject_cast<frmAbout*>(w))
        about->Unload();
      else
        w->hide();
    }
    if (!open) loop.quit();
  });
  watch.start();
  loop.exec();
  thread.join();
}

void OnWindowThread(std::function<void()> what, int afterMs) {
  // The delay counts from when the window thread takes the queued call.
  QMetaObject::invokeMethod(
      qApp, [what = std::move(what), afterMs] { QTimer::singleShot(afterMs, qApp, what); },
      Qt::QueuedConnection);
}

}  // namespace morvane::testing
