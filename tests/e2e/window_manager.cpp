#include "window_manager.h"

#include <QProcessEnvironment>
#include <QStandardPaths>
#include <chrono>

#include "support/real_x_client.h"
#include "wm_view.h"

namespace morvane::testing {

WindowManager::WindowManager(const QString& program, const QString& display) {
  const QString path = QStandardPaths::findExecutable(program);
  if (path.isEmpty()) {
    error_ = program.toStdString() + " is not installed (Debian package " + program.toStdString() + ")";
    return;
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  // No session bus or settings daemon of the desktop: each manager keeps
  // its built-in defaults.
  env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
  env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
  if (!process_.Start(path, {QStringLiteral("--sm-disable")}, env)) {
    error_ = "cannot start " + program.toStdString();
    return;
  }
  // The manager names itself on the root; a name left there by one that
  // has gone is not this one's.
  WmView view(display);
  ready_ = view.ok() &&
           WaitFor([&] { return view.ManagerName().contains(program, Qt::CaseInsensitive); },
                   std::chrono::seconds(10)) &&
           view.ManagesNewWindows(5000);
  if (!ready_) error_ = program.toStdString() + " did not take the display " + display.toStdString();
}

}  // namespace morvane::testing
