#pragma once
// Makes the program's QApplication. Where the window system cannot be
// started (DISPLAY unset, no server behind it, a platform plugin that is
// missing or will not load) the program ends with one line on stderr naming
// the cause, and status 1, instead of the toolkit's abort and its core file.
// The application takes each key press once (shell/fresh_keys.h).

#include <QApplication>
#include <memory>

namespace morvane {

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);

}  // namespace morvane
