/*
 * Both wrappers catch whatever the step throws: one shows a std::exception's text, decoded from
 * the local 8-bit encoding, or a fixed text, the other drops it.
 */
#include "shell/report_failure.h"

#include <QString>
#include <exception>

#include "shell/window_system.h"

namespace morvane {

void ReportFailures(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    Ws().MessageBox(QString::fromLocal8Bit(e.what()), MsgIcon::Critical);
  } catch (...) {
    Ws().MessageBox(QStringLiteral("Unexpected error"), MsgIcon::Critical);
  }
}

void SkipFailures(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace morvane
