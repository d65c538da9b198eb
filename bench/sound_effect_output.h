#pragma once
// The game's former sound output, on Qt Multimedia's QSoundEffect, kept
// for comparison: one effect per file, kept so that a replay costs nothing,
// and at most one of them playing.

#include <QHash>
#include <QObject>
#include <QString>

#include "sound/wave.h"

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

// Qt Multimedia reports a missing or broken file, or a machine without sound,
// on the console. Installed once by the output.
void InstallMultimediaWarningFilter();

}  // namespace morvane
