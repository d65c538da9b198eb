#include "shell/pulse_output.h"

#include <algorithm>

#include "shell/pulse_library.h"
#include "shell/wave_file.h"

namespace morvane {
namespace {

// Only called once the library has loaded: without it there is no loop_.
const PulseLibrary& Pa() { return *Pulse(); }

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr std::size_t kFrameBytes = kChannels * sizeof(std::int16_t);
constexpr std::size_t BytesFor(int ms) { return static_cast<std::size_t>(kRate) * ms / 1000 * kFrameBytes; }

constexpr int kRetryMs = 1000;    // looks for a server again
constexpr int kLatencyMs = 20;    // the stream's buffer: onset and stop within it
constexpr int kLeadMs = 10;
constexpr int kFirstWriteMs = 250;
constexpr int kQuietMs = 200;     // after a sound's end, the stream pauses

void Drop(pa_operation* operation) {
  if (operation) Pa().operation_unref(operation);
}

// Without its callbacks first, so that closing calls back into nothing.
void Close(pa_stream*& stream) {
  if (!stream) return;
  Pa().stream_set_state_callback(stream, nullptr, nullptr);
  Pa().stream_set_write_callback(stream, nullptr, nullptr);
  Pa().stream_disconnect(stream);
  Pa().stream_unref(stream);
  stream = nullptr;
}

void Close(pa_context*& context) {
  if (!context) return;
  Pa().context_set_state_callback(context, nullptr, nullptr);
  Pa().context_disconnect(context);
  Pa().context_unref(context);
  context = nullptr;
}

}  // namespace

PulseOutput::PulseOutput() : loop_(Pulse() ? Pa().threaded_mainloop_new() : nullptr) {
  if (!loop_) return;
  if (Pa().threaded_mainloop_start(loop_) < 0) {
    Pa().threaded_mainloop_free(loop_);
    loop_ = nullptr;
    return;
  }
  // Even reading the client settings may wait on the X server; none of it
  // runs on the window thread.
  Pa().threaded_mainloop_lock(loop_);
  StartTimer(retry_, 0, &OnRetry);
  Pa().threaded_mainloop_unlock(loop_);
}

PulseOutput::~PulseOutput() {
  if (!loop_) return;
  Pa().threaded_mainloop_lock(loop_);
  pa_mainloop_api* api = Pa().threaded_mainloop_get_api(loop_);
  for (pa_time_event* event : {retry_, quiet_})
    if (event) api->time_free(event);
  Close(stream_);
  Close(context_);
  Pa().threaded_mainloop_unlock(loop_);
  Pa().threaded_mainloop_stop(loop_);
  Pa().threaded_mainloop_free(loop_);
}

PulseOutput::Samples PulseOutput::Load(const QString& path) {
  if (const Samples known = sounds_.value(path)) return known;
  // A file that failed is read afresh on the next call.
  const std::optional<PcmSound> sound = ReadWaveFile(path);
  if (!sound) return nullptr;
  auto samples = std::make_shared<const std::vector<std::int16_t>>(Converted(*sound, kRate, kChannels));
  if (samples->empty()) return nullptr;
  sounds_.insert(path, samples);
  return samples;
}

void PulseOutput::Play(const QString& path) {
  const Samples samples = Load(path);
  if (!loop_) return;
  Pa().threaded_mainloop_lock(loop_);
  const bool ready = stream_ && Pa().stream_get_state(stream_) == PA_STREAM_READY;
  // Without a stream the sound is lost, not kept for a stream to come.
  current_ = ready ? samples : nullptr;
  written_ = 0;
  if (ready) {
    // What is still queued goes, and the new sound starts at the read
    // position: the one current sound is replaced at once. The flush comes
    // before the stream runs again, so nothing old is heard.
    Drop(Pa().stream_flush(stream_, nullptr, nullptr));
    if (!current_) {
      Drop(Pa().stream_cork(stream_, 1, nullptr, nullptr));
      corked_ = true;
    } else {
      if (corked_) Drop(Pa().stream_cork(stream_, 0, nullptr, nullptr));
      corked_ = false;
      // A short silence first: a server late to mix may pass the read
      // position before the sound arrives, and then it takes the silence.
      static const std::vector<char> lead(BytesFor(kLeadMs));
      Pa().stream_write(stream_, lead.data(), lead.size(), nullptr, 0, PA_SEEK_RELATIVE_ON_READ);
      const std::size_t bytes = current_->size() * sizeof(std::int16_t);
      written_ = std::min(bytes, BytesFor(kFirstWriteMs));
      Pa().stream_write(stream_, current_->data(), written_, nullptr, 0, PA_SEEK_RELATIVE);
      StartTimer(quiet_, static_cast<int>(bytes * 1000 / BytesFor(1000)) + kQuietMs, &OnQuiet);
    }
  }
  Pa().threaded_mainloop_unlock(loop_);
}

void PulseOutput::Stop() {
  if (!loop_) return;
  Pa().threaded_mainloop_lock(loop_);
  current_.reset();
  if (stream_ && Pa().stream_get_state(stream_) == PA_STREAM_READY && !corked_) {
    Drop(Pa().stream_flush(stream_, nullptr, nullptr));
    Drop(Pa().stream_cork(stream_, 1, nullptr, nullptr));
    corked_ = true;
  }
  Pa().threaded_mainloop_unlock(loop_);
}

bool PulseOutput::Connected() {
  if (!loop_) return false;
  Pa().threaded_mainloop_lock(loop_);
  const bool ready = stream_ && Pa().stream_get_state(stream_) == PA_STREAM_READY;
  Pa().threaded_mainloop_unlock(loop_);
  return ready;
}

void PulseOutput::StartTimer(pa_time_event*& event, int ms,
                             void (*fired)(pa_mainloop_api*, pa_time_event*, const timeval*, void*)) {
  timeval when;
  Pa().timeval_add(Pa().gettimeofday(&when), static_cast<pa_usec_t>(ms) * PA_USEC_PER_MSEC);
  pa_mainloop_api* api = Pa().threaded_mainloop_get_api(loop_);
  if (event)
    api->time_restart(event, &when);
  else
    event = api->time_new(api, &when, fired, this);
}

void PulseOutput::Connect() {
  Close(stream_);
  Close(context_);
  context_ = Pa().context_new(Pa().threaded_mainloop_get_api(loop_), "Morvane Poker");
  if (!context_) return StartTimer(retry_, kRetryMs, &OnRetry);
  Pa().context_set_state_callback(context_, &OnContextState, this);
  // Never starts a server of its own: that would keep the game waiting.
  if (Pa().context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
    StartTimer(retry_, kRetryMs, &OnRetry);
}

void PulseOutput::OpenStream() {
  const pa_sample_spec format{PA_SAMPLE_S16LE, kRate, kChannels};
  stream_ = Pa().stream_new(context_, "Morvane Poker", &format, nullptr);
  if (!stream_) return;
  Pa().stream_set_state_callback(stream_, &OnStreamState, this);
  Pa().stream_set_write_callback(stream_, &OnWritable, this);
  pa_buffer_attr attr;
  attr.maxlength = static_cast<std::uint32_t>(-1);
  attr.tlength = static_cast<std::uint32_t>(BytesFor(kLatencyMs));
  attr.prebuf = 0;  // plays as soon as a sound is written
  attr.minreq = static_cast<std::uint32_t>(-1);
  attr.fragsize = static_cast<std::uint32_t>(-1);
  corked_ = true;
  const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED);
  if (Pa().stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0) {
    Pa().stream_unref(stream_);
    stream_ = nullptr;
  }
}

void PulseOutput::Feed(std::size_t bytes) {
  if (!current_ || !stream_) return;
  const std::size_t total = current_->size() * sizeof(std::int16_t);
  const std::size_t n = std::min(bytes, total - written_);
  if (n == 0) return;
  Pa().stream_write(stream_, reinterpret_cast<const char*>(current_->data()) + written_, n, nullptr, 0,
                  PA_SEEK_RELATIVE);
  written_ += n;
}

void PulseOutput::OnContextState(pa_context* context, void* self) {
  auto* out = static_cast<PulseOutput*>(self);
  if (context != out->context_) return;
  switch (Pa().context_get_state(context)) {
    case PA_CONTEXT_READY:
      out->OpenStream();
      break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
      out->StartTimer(out->retry_, kRetryMs, &OnRetry);
      break;
    default:
      break;
  }
}

void PulseOutput::OnStreamState(pa_stream* stream, void* self) {
  auto* out = static_cast<PulseOutput*>(self);
  const pa_stream_state_t state = Pa().stream_get_state(stream);
  if (stream == out->stream_ && (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)) {
    Pa().stream_unref(out->stream_);
    out->stream_ = nullptr;
  }
}

void PulseOutput::OnWritable(pa_stream*, std::size_t bytes, void* self) {
  static_cast<PulseOutput*>(self)->Feed(bytes);
}

void PulseOutput::OnRetry(pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
  static_cast<PulseOutput*>(self)->Connect();
}

void PulseOutput::OnQuiet(pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
  auto* out = static_cast<PulseOutput*>(self);
  if (!out->stream_ || out->corked_ || Pa().stream_get_state(out->stream_) != PA_STREAM_READY) return;
  Drop(Pa().stream_cork(out->stream_, 1, nullptr, nullptr));
  out->corked_ = true;
  out->current_.reset();
}

}  // namespace morvane
