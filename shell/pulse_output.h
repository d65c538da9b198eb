#pragma once
// The real sound output: one stream to the desktop's sound server
// (PulseAudio, or PipeWire's PulseAudio service), opened in the background
// and kept for the whole run. A play writes at the stream's read position,
// so it sounds at once and cuts whatever was playing; the stream is paused
// while nothing plays. Without a server the game plays silently and looks
// for one again every second, so a server that comes back is used again.

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/wave.h"

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;
struct pa_mainloop_api;
struct timeval;

namespace morvane {

class PulseOutput final : public WaveOutput {
 public:
  PulseOutput();  // returns at once; the connection is made in the background
  ~PulseOutput() override;
  PulseOutput(const PulseOutput&) = delete;
  PulseOutput& operator=(const PulseOutput&) = delete;

  void Play(const QString& path) override;
  void Stop() override;

  // For tests: true once the stream is open on a server.
  bool Connected();

 private:
  using Samples = std::shared_ptr<const std::vector<std::int16_t>>;
  Samples Load(const QString& path);

  // The rest runs on the connection's own thread, or under its lock.
  void Connect();
  void OpenStream();
  void Feed(std::size_t bytes);
  void StartTimer(pa_time_event*& event, int ms, void (*fired)(pa_mainloop_api*, pa_time_event*,
                                                              const timeval*, void*));
  static void OnContextState(pa_context* context, void* self);
  static void OnStreamState(pa_stream* stream, void* self);
  static void OnWritable(pa_stream* stream, std::size_t bytes, void* self);
  static void OnRetry(pa_mainloop_api*, pa_time_event*, const timeval*, void* self);
  static void OnQuiet(pa_mainloop_api*, pa_time_event*, const timeval*, void* self);

  QHash<QString, Samples> sounds_;  // window thread only

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;  // only while ready
  pa_time_event* retry_ = nullptr;
  pa_time_event* quiet_ = nullptr;  // pauses the stream once the sound is over
  bool corked_ = true;
  Samples current_;
  std::size_t written_ = 0;  // bytes of current_ given to the stream
};

}  // namespace morvane
