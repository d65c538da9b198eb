#pragma once
// Makes the program's QApplication. Where no display can be opened (DISPLAY
// unset, or no server behind it) the program ends with one line on stderr
// and status 1, instead of the toolkit's abort and its core file. The
// application takes each key press once (shell/fresh_keys.h).

#include <QApplication>
#include <memory>

namespace morvane {

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);

}  // namespace morvane
