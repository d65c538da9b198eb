#include "shell/application_start.h"

#include "shell/fresh_keys.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace morvane {
namespace {

// What the toolkit says while it opens the display. It is held back: a
// failure ends in its fatal message, and then only our own line is shown.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
std::vector<HeldMessage> g_held;
QtMessageHandler g_earlier = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    g_held.push_back({type, QByteArray(context.category), text});
    return;
  }
  const QByteArray display = qgetenv("DISPLAY");
  if (display.isEmpty())
    std::fprintf(stderr, "morvane-poker: cannot open a display: DISPLAY is not set\n");
  else
    std::fprintf(stderr, "morvane-poker: cannot open the display \"%s\"\n", display.constData());
  std::fflush(nullptr);
  std::_Exit(1);
}

}  // namespace

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv) {
  g_earlier = qInstallMessageHandler(HoldMessage);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(g_earlier);
  // The display opened: what was said on the way is said after all.
  for (const HeldMessage& m : g_held)
    g_earlier(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category.constData()), m.text);
  g_held.clear();
  InstallFreshKeysRule();
  return app;
}

}  // namespace morvane
