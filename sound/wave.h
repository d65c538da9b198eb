#pragma once
// The deal and win sounds: one current sound, started in the background,
// replaced by the next one, silent when the file is missing or broken.

#include <QString>

namespace morvane {

class WaveOutput {
 public:
  virtual ~WaveOutput() = default;
  // file is a name in the program folder; the sound replaces what is
  // playing. Neither call waits.
  virtual void Play(const QString& file) = 0;
  virtual void Stop() = 0;  // nothing playing: no effect
  // A sound that will be played: the output may make it ready beforehand.
  virtual void Prepare(const QString& file) { (void)file; }
};

// The current output: the real player unless a test has set its own.
WaveOutput& Sound();
void SetWaveOutput(WaveOutput* replacement);  // nullptr restores the real one

// Opens the real player in the background at start-up, with the deal and
// win sounds made ready, so that the first card and the first win are
// heard at once; returns at once, with or without a sound server.
void PrepareSound();

// Adds this platform's separator "/" unless the path already ends in one.
QString AddBackslash(const QString& path);

// Plays a file of the program folder ("deal.wav"); returns the empty text.
QString PlayWave(const QString& file);
void StopWave();

}  // namespace morvane
