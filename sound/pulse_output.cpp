#include "sound/pulse_output.h"

#include <pthread.h>

#include <cctype>
#include <vector>

#include "sound/pulse_library.h"
#include "sound/sound_loop.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Only called once the library has loaded: without it there is no loop_.
const PulseLibrary& Pa() { return *Pulse(); }

constexpr int kRetryMs = 1000;  // looks for a server again
// An input ends by itself once its sound is over; it is not ended by its
// number after that, since the server may by then have given the number
// to another program's stream (PipeWire reuses them). Nor is it asked to:
// between deals 250 ms apart that saves a message and its answer.
constexpr auto kEndSlack = 150ms;
// A sound whose file was looked at this lately is played without looking
// again: a sound file changed while the game runs is heard from the next
// play after that.
constexpr auto kLookAgain = 5s;
constexpr auto kRemoveWait = 200ms;  // at the end, for the samples to go

// The server takes only letters, digits, ".", "-" and "_" in a name.
std::string SampleName(const QString& file) {
  std::string name = "morvane-poker." + file.toStdString();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '_';
  return name;
}

void Drop(pa_operation* operation) {
  if (operation) Pa().operation_unref(operation);
}

// Without its callback first, so that closing calls back into nothing.
void Close(pa_stream*& stream) {
  if (!stream) return;
  Pa().stream_set_state_callback(stream, nullptr, nullptr);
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

pa_time_event* StartTimer(SoundLoop& loop, pa_time_event* event, std::chrono::milliseconds in,
                          pa_time_event_cb_t fired, void* self) {
  timeval when;
  Pa().timeval_add(Pa().gettimeofday(&when), static_cast<pa_usec_t>(in.count()) * PA_USEC_PER_MSEC);
  pa_mainloop_api* api = loop.Api();
  if (event) {
    api->time_restart(event, &when);
    return event;
  }
  return api->time_new(api, &when, fired, self);
}

}  // namespace

// A sound in the server's sample cache, under a name of this game's.
struct PulseOutput::Upload {
  PulseOutput* owner;
  QString file;
  std::string sample;
  FileIdentity identity;
  std::shared_ptr<const DecodedSound> pcm;
  pa_stream* stream = nullptr;  // while it uploads
  bool ready = false;
  std::chrono::steady_clock::time_point looked;  // its file last found unchanged
  std::chrono::milliseconds Length() const {
    return std::chrono::milliseconds(static_cast<long long>(pcm->samples.size()) * 1000 /
                                     (static_cast<long long>(pcm->rate) * pcm->channels));
  }
};

PulseOutput::PulseOutput()
    : current_(PA_INVALID_INDEX) {
  // Even reading the client settings may wait on the X server; none of it
  // runs on the window thread.
  if (!Pulse()) return;
  loop_ = std::make_unique<SoundLoop>();
  if (!loop_->ok()) {
    loop_.reset();
    return;
  }
  thread_ = std::thread(&PulseOutput::Run, this);
  pthread_setname_np(thread_.native_handle(), "morvane-sound");
}

PulseOutput::~PulseOutput() {
  if (!loop_) return;
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  loop_->Wakeup();
  thread_.join();
  loop_.reset();
}

void PulseOutput::Play(const QString& file) {
  Request request{true, file};
  if (!AtOnce(request)) Post(std::move(request));
}

void PulseOutput::Stop() {
  if (!AtOnce(Request{})) Post(Request{});
}

// On the window thread, when the sound thread waits and the request needs
// nothing of it: a sound in the server's cache whose file was looked at
// lately, or a stop, goes to the server from here, which saves the sound
// thread a wake-up. Never a file, never a wait: anything else is posted.
bool PulseOutput::AtOnce(const Request& request) {
  if (!loop_) return false;
  {
    std::lock_guard lock(mutex_);
    if (pending_) return false;  // this one goes after it
  }
  std::unique_lock sound(sound_, std::try_to_lock);
  if (!sound.owns_lock() || !connected_ || wanted_) return false;
  if (AnswerWanted() && !loop_->WaitingQuietly()) return false;
  if (request.play && !PlayableAtOnce(request.file)) return false;
  ++serial_;
  EndCurrent();
  if (request.play) {
    // Reading the answers may have found the sound gone, or the server.
    const Upload* upload = PlayableAtOnce(request.file);
    if (!upload) return false;
    StartPlay(*upload);
  }
  loop_->Flush();
  if (!AnswersCanWait()) loop_->Wakeup();
  return true;
}

const PulseOutput::Upload* PulseOutput::PlayableAtOnce(const QString& file) const {
  if (!connected_) return nullptr;
  const auto known = uploads_.find(file);
  if (known == uploads_.end() || !known->second->ready || Clock::now() - known->second->looked > kLookAgain)
    return nullptr;
  return known->second.get();
}

void PulseOutput::Prepare(const QString& file) {
  if (!loop_) return;
  {
    std::lock_guard lock(mutex_);
    preparing_.append(file);
  }
  loop_->Wakeup();
}

// Only the latest request counts: each one ends what came before it.
void PulseOutput::Post(Request request) {
  if (!loop_) return;
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(request);
  }
  loop_->Wakeup();
}

// Between requests the thread sleeps through the server's answers to its
// plays and stops: they wait in the socket until one is wanted (see
// AnswerWanted), or until the library's timer for the first of them comes,
// so that a sound costs no wake-up for its answer. A hang-up still wakes
// it at once.
bool PulseOutput::AnswersCanWait() const {
  if (!connected_ || wanted_) return false;
  for (const auto& [file, upload] : uploads_)
    if (upload->stream) return false;
  // A play that a later request ended still sounds until its number comes.
  const auto now = Clock::now();
  for (const Starting& play : starting_)
    if (play.serial != serial_ && now < play.ends) return false;
  return true;
}

void PulseOutput::Run() {
  std::unique_lock sound(sound_);
  pa_mainloop_api* api = loop_->Api();
  Connect();
  for (;;) {
    std::optional<Request> request;
    QStringList preparing;
    {
      std::lock_guard lock(mutex_);
      if (quit_) break;
      request.swap(pending_);
      preparing.swap(preparing_);
    }
    for (const QString& file : preparing) {
      if (!known_.contains(file)) known_.append(file);
      UploadAhead(file);
    }
    if (request) Handle(*request);
    if (!loop_->Iterate(AnswersCanWait(), &sound)) break;
  }
  EndCurrent();
  RemoveSamples();
  for (auto& [file, upload] : uploads_) Close(upload->stream);
  uploads_.clear();
  if (retry_) api->time_free(retry_);
  Close(context_);
  connected_ = false;
}

void PulseOutput::Handle(const Request& request) {
  ++serial_;
  wanted_ = nullptr;
  EndCurrent();
  // Without a server the sound is lost, not kept for a server to come.
  if (!request.play || !connected_) return;
  if (!known_.contains(request.file)) known_.append(request.file);
  const ProgramSounds::Sound* sound = files_.Find(request.file);
  if (!sound) return;
  const auto refused = refusals_.constFind(request.file);
  if (refused != refusals_.cend() && refused->file == sound->file && refused->times >= 2) return;
  Upload* upload = UploadFor(request.file, *sound);
  if (!upload) return;
  if (upload->ready)
    StartPlay(*upload);
  else
    wanted_ = upload;
}

// Into the cache before it is played, so that its first play is heard at
// once too.
void PulseOutput::UploadAhead(const QString& file) {
  if (!connected_) return;
  const ProgramSounds::Sound* sound = files_.Find(file);
  if (!sound) return;
  const auto refused = refusals_.constFind(file);
  if (refused != refusals_.cend() && refused->file == sound->file && refused->times >= 2) return;
  UploadFor(file, *sound);
}

// As a lost connection: all of it is made again in a second. The same file
// refused on the fresh connection too is silent until it changes.
void PulseOutput::UploadFailed(const QString& file, const FileIdentity& identity) {
  Refusal& refusal = refusals_[file];
  refusal.times = refusal.file == identity ? refusal.times + 1 : 1;
  refusal.file = identity;
  Lost();
}

PulseOutput::Upload* PulseOutput::UploadFor(const QString& file, const ProgramSounds::Sound& sound) {
  std::unique_ptr<Upload>& slot = uploads_[file];
  if (slot && slot->identity == sound.file) {
    slot->looked = Clock::now();
    return slot.get();
  }
  // A changed file goes up again under the same name, replacing the old.
  if (slot) Close(slot->stream);
  slot = std::make_unique<Upload>(Upload{this, file, SampleName(file), sound.file, sound.pcm, nullptr, false, Clock::now()});
  Upload& upload = *slot;
  const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(upload.pcm->rate),
                              static_cast<std::uint8_t>(upload.pcm->channels)};
  upload.stream = Pa().stream_new(context_, upload.sample.c_str(), &format, nullptr);
  if (upload.stream) {
    Pa().stream_set_state_callback(upload.stream, &OnUploadState, &upload);
    if (Pa().stream_connect_upload(upload.stream, upload.pcm->samples.size() * sizeof(std::int16_t)) == 0)
      return &upload;
  }
  UploadFailed(file, sound.file);
  return nullptr;
}

void PulseOutput::OnUploadState(pa_stream* stream, void* data) {
  auto& upload = *static_cast<Upload*>(data);
  PulseOutput& out = *upload.owner;
  switch (Pa().stream_get_state(stream)) {
    case PA_STREAM_READY:
      Pa().stream_write(stream, upload.pcm->samples.data(), upload.pcm->samples.size() * sizeof(std::int16_t),
                        nullptr, 0, PA_SEEK_RELATIVE);
      Pa().stream_finish_upload(stream);
      break;
    case PA_STREAM_TERMINATED:  // the sample is in the cache
      Close(upload.stream);
      upload.ready = true;
      out.refusals_.remove(upload.file);
      if (out.wanted_ == &upload) {
        out.wanted_ = nullptr;
        out.StartPlay(upload);
      }
      break;
    case PA_STREAM_FAILED:
      // Also when the connection fails: then it is lost already.
      if (out.connected_) out.UploadFailed(upload.file, upload.identity);  // upload is gone
      break;
    default:
      break;
  }
}

void PulseOutput::StartPlay(const Upload& upload) {
  pa_operation* started = Pa().context_play_sample_with_proplist(
      context_, upload.sample.c_str(), nullptr, PA_VOLUME_INVALID, nullptr, &OnStarted, this);
  if (!started) return;
  Pa().operation_unref(started);
  starting_.push_back(Starting{serial_, upload.file, Clock::now() + upload.Length() + kEndSlack});
}

// The answers come in the order of the plays.
void PulseOutput::OnStarted(pa_context*, std::uint32_t index, void* self) {
  auto& out = *static_cast<PulseOutput*>(self);
  if (out.starting_.empty()) return;
  const Starting play = out.starting_.front();
  out.starting_.pop_front();
  if (index == PA_INVALID_INDEX) {
    // No sink, or the sample gone from the cache: the next play uploads
    // it again, and is heard once there is a sink.
    const auto known = out.uploads_.find(play.file);
    if (known != out.uploads_.end() && known->second->ready) out.uploads_.erase(known);
    return;
  }
  if (play.serial != out.serial_) {
    // A stop or another play came meanwhile.
    if (Clock::now() < play.ends) Drop(Pa().context_kill_sink_input(out.context_, index, nullptr, nullptr));
    return;
  }
  out.current_ = index;
  out.currentEnds_ = play.ends;
}

// The answers to plays are read only when one is wanted: when the last
// play may still sound, so that it can be ended.
bool PulseOutput::AnswerWanted() const {
  return !starting_.empty() && Clock::now() < starting_.back().ends;
}

void PulseOutput::EndCurrent() {
  if (AnswerWanted()) loop_->ReadAll();
  if (current_ != PA_INVALID_INDEX && connected_ && Clock::now() < currentEnds_)
    Drop(Pa().context_kill_sink_input(context_, current_, nullptr, nullptr));
  current_ = PA_INVALID_INDEX;
}

// The cache outlives the connection; what this game put there goes with it.
void PulseOutput::RemoveSamples() {
  if (!connected_) return;
  std::vector<pa_operation*> removals;
  for (const auto& [file, upload] : uploads_)
    if (upload->ready)
      if (pa_operation* o = Pa().context_remove_sample(context_, upload->sample.c_str(), nullptr, nullptr))
        removals.push_back(o);
  pa_time_event* timeout = StartTimer(*loop_, nullptr, std::chrono::duration_cast<std::chrono::milliseconds>(kRemoveWait),
                                      [](pa_mainloop_api*, pa_time_event*, const timeval*, void*) {}, nullptr);
  const auto deadline = Clock::now() + kRemoveWait;
  auto running = [&] {
    for (pa_operation* o : removals)
      if (Pa().operation_get_state(o) == PA_OPERATION_RUNNING) return true;
    return false;
  };
  while (running() && Clock::now() < deadline && Pa().context_get_state(context_) == PA_CONTEXT_READY)
    if (!loop_->Iterate()) break;
  loop_->Api()->time_free(timeout);
  for (pa_operation* o : removals) Pa().operation_unref(o);
}

void PulseOutput::StartRetry() {
  retry_ = StartTimer(*loop_, retry_, std::chrono::milliseconds(kRetryMs), &OnRetry, this);
}

void PulseOutput::Connect() {
  Close(context_);
  context_ = Pa().context_new(loop_->Api(), "Morvane Poker");
  if (!context_) return StartRetry();
  Pa().context_set_state_callback(context_, &OnContextState, this);
  // Never starts a server of its own: that would keep the game waiting.
  if (Pa().context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) StartRetry();
}

// Whatever ended the connection, all of it is made afresh.
void PulseOutput::Lost() {
  connected_ = false;
  for (auto& [file, upload] : uploads_) Close(upload->stream);
  uploads_.clear();
  wanted_ = nullptr;
  starting_.clear();
  current_ = PA_INVALID_INDEX;
  StartRetry();
}

void PulseOutput::OnContextState(pa_context* context, void* self) {
  auto& out = *static_cast<PulseOutput*>(self);
  if (context != out.context_) return;
  switch (Pa().context_get_state(context)) {
    case PA_CONTEXT_READY:
      out.connected_ = true;
      for (const QString& file : QStringList(out.known_))
        if (out.connected_) out.UploadAhead(file);
      break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
      out.Lost();
      break;
    default:
      break;
  }
}

void PulseOutput::OnRetry(pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
  static_cast<PulseOutput*>(self)->Connect();
}

}  // namespace morvane
