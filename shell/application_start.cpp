#include "shell/application_start.h"

#include "shell/fresh_keys.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace morvane {
namespace {

// What the toolkit says while it opens the display. It is held back: a
// failure ends in its fatal message, and then only our own line is shown,
// naming the display when that was the cause, else the toolkit's reason.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
std::vector<HeldMessage> g_held;
QtMessageHandler g_earlier = nullptr;

// Qt's xcb plugin says this when no display server answers.
bool IsNoDisplay(const HeldMessage& m) {
  return m.category == "qt.qpa.xcb" && m.text.startsWith(QStringLiteral("could not connect to display"));
}

// Qt's own reason in one line: what its platform layer said first (a
// plugin not found, or one that would not load), else the first line of
// its fatal message.
QString QtReason(const QString& fatal) {
  for (const HeldMessage& m : g_held)
    if (m.category.startsWith("qt.qpa") && m.type != QtDebugMsg && m.type != QtInfoMsg)
      return m.text.trimmed();
  const QString first = fatal.section(QLatin1Char('\n'), 0, 0).trimmed();
  return first.isEmpty() ? QStringLiteral("the toolkit could not start") : first;
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    g_held.push_back({type, QByteArray(context.category), text});
    return;
  }
  const QByteArray display = qgetenv("DISPLAY");
  const bool noDisplay = std::any_of(g_held.begin(), g_held.end(), IsNoDisplay);
  if (noDisplay && display.isEmpty())
    std::fprintf(stderr, "morvane-poker: cannot open a display: DISPLAY is not set\n");
  else if (noDisplay)
    std::fprintf(stderr, "morvane-poker: cannot open the display \"%s\"\n", display.constData());
  else
    std::fprintf(stderr, "morvane-poker: cannot start the window system: %s\n",
                 QtReason(text).simplified().toLocal8Bit().constData());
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
