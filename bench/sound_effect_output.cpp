#include "sound_effect_output.h"

#include <QSoundEffect>
#include <QUrl>
#include <cstring>

namespace morvane {
namespace {

QtMessageHandler g_previousHandler = nullptr;

// Qt Multimedia 6.4 sends most of these through the default category, so
// the known texts are matched as well as the category.
bool IsMultimediaWarning(const QMessageLogContext& context, const QString& text) {
  if (context.category && std::strncmp(context.category, "qt.multimedia", 13) == 0) return true;
  static const char* const kTexts[] = {"QSoundEffect(", "PulseAudioService:",
                                       "No audio device detected"};
  for (const char* start : kTexts)
    if (text.startsWith(QLatin1String(start))) return true;
  return false;
}

void FilterMultimediaWarnings(QtMsgType type, const QMessageLogContext& context,
                              const QString& text) {
  if (type == QtWarningMsg && IsMultimediaWarning(context, text)) return;
  if (g_previousHandler) g_previousHandler(type, context, text);
}

}  // namespace

void InstallMultimediaWarningFilter() {
  static const bool installed = [] {
    g_previousHandler = qInstallMessageHandler(FilterMultimediaWarnings);
    return true;
  }();
  (void)installed;
}

SoundEffectOutput::SoundEffectOutput(QObject* parent) : QObject(parent) {
  InstallMultimediaWarningFilter();
}

QSoundEffect* SoundEffectOutput::EffectFor(const QString& path) {
  QSoundEffect* effect = effects_.value(path);
  // A file that failed to load is tried afresh, as the player would read it
  // again on every call.
  if (effect && effect->status() == QSoundEffect::Error) {
    effects_.remove(path);
    if (current_ == effect) current_ = nullptr;
    effect->deleteLater();
    effect = nullptr;
  }
  if (!effect) {
    effect = new QSoundEffect(this);
    // Loads in the background; play() while loading starts it once loaded.
    effect->setSource(QUrl::fromLocalFile(path));
    effects_.insert(path, effect);
  }
  return effect;
}

void SoundEffectOutput::Play(const QString& path) {
  if (current_) current_->stop();
  current_ = EffectFor(path);
  current_->play();
}

void SoundEffectOutput::Stop() {
  if (current_) current_->stop();
}

}  // namespace morvane
