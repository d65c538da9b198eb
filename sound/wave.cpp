/*
 * Passes each sound request to one current output: the replacement while one is set, otherwise a
 * single PulseOutput constructed the first time it is needed.
 */
#include "sound/wave.h"

#include "sound/pulse_output.h"

namespace morvane {
namespace {

WaveOutput* g_replacement = nullptr;

WaveOutput& RealSoundOutput() {
  static PulseOutput real;
  return real;
}

}  // namespace

WaveOutput& Sound() {
  if (g_replacement) return *g_replacement;
  return RealSoundOutput();
}

void PrepareSound() {
  for (const char* file : {"deal.wav", "win.wav"}) Sound().Prepare(QString::fromLatin1(file));
}

// Only the pointer is kept and nothing here deletes it, so the replacement must outlive its use.
void SetWaveOutput(WaveOutput* replacement) { g_replacement = replacement; }

QString AddBackslash(const QString& path) {
  if (path.endsWith(QLatin1Char('/'))) return path;
  return path + QLatin1Char('/');
}

QString PlayWave(const QString& file) {
  Sound().Play(file);
  return QString();
}

void StopWave() { Sound().Stop(); }

}  // namespace morvane
