#pragma once
// The real sound output on Qt Multimedia: one effect per file, kept so that
// a replay costs nothing, and at most one of them playing.

#include <QHash>
#include <QObject>
#include <QString>

#include "shell/wave.h"

class QSoundEffect;

namespace morvane {

class SoundEffectOutput final : public QObject, public WaveOutput {
 public:
  explicit SoundEffectOutput(QObject* parent = nullptr);

  void Play(const QString& path) override;
  void Stop() override;

 private:
  QSoundEffect* EffectFor(const QString& path);

  QHash<QString, QSoundEffect*> effects_;  // children of this object
  QSoundEffect* current_ = nullptr;
};

// The one real output, made on first use and owned by the application.
WaveOutput& RealSoundOutput();

// Qt Multimedia reports a missing or broken file, or a machine without sound,
// on the console; the game stays silent about both. Installed once by the
// real output.
void InstallMultimediaWarningFilter();

}  // namespace morvane
