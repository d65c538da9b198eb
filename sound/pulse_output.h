#pragma once
// The real sound output, on the desktop's sound server (PulseAudio, or
// PipeWire's PulseAudio service). Each sound file goes once into the
// server's sample cache at its own rate and channels, so the server's own
// resampler fits it to the sink; a play starts it there by name, and a new
// play or a stop ends the input that the last play made. The files are
// read on a sound thread of its own, and so is all that may wait: the
// window thread leaves the latest request for it, or, when the sound is in
// the cache and its file was looked at in the last seconds, sends the play
// itself while the sound thread sleeps, which saves the sound thread a
// wake-up at each card. Without a server the game plays silently and looks
// for one again every second, so a server that comes back is used again.

#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "sound/program_sounds.h"
#include "sound/wave.h"

struct pa_context;
struct pa_mainloop_api;
struct pa_stream;
struct pa_time_event;
struct timeval;

namespace morvane {

class SoundLoop;

class PulseOutput final : public WaveOutput {
 public:
  PulseOutput();  // returns at once; the connection is made in the background
  ~PulseOutput() override;
  PulseOutput(const PulseOutput&) = delete;
  PulseOutput& operator=(const PulseOutput&) = delete;

  void Play(const QString& file) override;
  void Stop() override;
  void Prepare(const QString& file) override;

  // For tests: true while the output is connected to a server.
  bool Connected() const { return connected_; }

 private:
  struct Request {
    bool play = false;
    QString file;
  };
  struct Upload;
  struct Starting {
    std::uint64_t serial;
    QString file;
    std::chrono::steady_clock::time_point ends;  // at the latest
  };

  void Post(Request request);
  bool AtOnce(const Request& request);
  const Upload* PlayableAtOnce(const QString& file) const;

  // The rest runs with sound_ held: on the sound thread, and what AtOnce
  // calls on the window thread too. Only the sound thread's Handle and
  // UploadAhead look at files.
  void Run();
  void Handle(const Request& request);
  void UploadAhead(const QString& file);
  void Connect();
  void Lost();
  void EndCurrent();
  Upload* UploadFor(const QString& file, const ProgramSounds::Sound& sound);
  void UploadFailed(const QString& file, const FileIdentity& identity);
  void StartPlay(const Upload& upload);
  void RemoveSamples();
  void StartRetry();
  static void OnContextState(pa_context* context, void* self);
  static void OnUploadState(pa_stream* stream, void* upload);
  static void OnStarted(pa_context* context, std::uint32_t index, void* self);
  static void OnRetry(pa_mainloop_api*, pa_time_event*, const timeval*, void* self);
  bool AnswersCanWait() const;
  bool AnswerWanted() const;

  std::unique_ptr<SoundLoop> loop_;
  std::thread thread_;
  std::mutex mutex_;  // guards the two below
  std::optional<Request> pending_;
  QStringList preparing_;
  bool quit_ = false;
  std::atomic<bool> connected_{false};

  // The sound thread's own.
  ProgramSounds files_;

  // The sound thread holds it but while it waits; the window thread may
  // take it then, never waiting for it, to send a play itself. It guards
  // the loop, libpulse and all that follows.
  std::mutex sound_;
  QStringList known_;  // uploaded again on each connection
  pa_context* context_ = nullptr;
  pa_time_event* retry_ = nullptr;
  std::map<QString, std::unique_ptr<Upload>> uploads_;  // by file, on this connection
  struct Refusal {
    FileIdentity file;
    int times = 0;
  };
  QHash<QString, Refusal> refusals_;  // uploads that failed, by file
  const Upload* wanted_ = nullptr;  // played once its upload is done
  std::uint64_t serial_ = 0;        // counts the requests
  std::deque<Starting> starting_;   // plays asked, their inputs not yet known
  std::uint32_t current_;           // the input of the last play
  std::chrono::steady_clock::time_point currentEnds_;
};

}  // namespace morvane
