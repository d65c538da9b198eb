// The name dialog's write of the two score files, alone in a program of its
// own, for tests that stop it at each system call. It stops itself once it
// is set up, so a tracer can attach before the write begins, and says
// getppid() when the write is over.
//   score-writer FOLDER LINE BEST
#include <QFile>
#include <QString>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

#include "records/score_files.h"
#include "shell/program_folder.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: score-writer FOLDER LINE BEST\n");
    return 2;
  }
  morvane::SetProgramFolder(QFile::decodeName(argv[1]));
  const QString line = QString::fromUtf8(argv[2]), best = QString::fromUtf8(argv[3]);
  std::raise(SIGSTOP);
  int status = 0;
  try {
    morvane::WriteScoreFiles(line, best);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    status = 1;
  }
  (void)::getppid();
  return status;
}
