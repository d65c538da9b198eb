#pragma once
// Records every PlayWave and StopWave instead of making a sound.

#include <QString>
#include <vector>

#include "shell/window_system.h"
#include "sound/wave.h"

namespace morvane::testing {

class FakeWaveOutput : public WaveOutput {
 public:
  FakeWaveOutput() { SetWaveOutput(this); }
  ~FakeWaveOutput() override { SetWaveOutput(nullptr); }

  // Recorded as the path that the real output opens.
  void Play(const QString& file) override { calls.push_back("play " + AddBackslash(ProgramFolder()) + file); }
  void Stop() override { calls.push_back("stop"); }

  // Number of sounds started whose path ends with the file name.
  int Plays(const QString& file) const {
    int n = 0;
    for (const QString& c : calls)
      if (c.startsWith("play ") && c.endsWith("/" + file)) ++n;
    return n;
  }
  int Stops() const {
    int n = 0;
    for (const QString& c : calls)
      if (c == "stop") ++n;
    return n;
  }

  std::vector<QString> calls;
};

}  // namespace morvane::testing
