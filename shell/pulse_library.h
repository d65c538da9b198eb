#pragma once
// libpulse, opened when the sound output is made rather than when the
// program starts: its dozen libraries then load while the splash already
// shows, and a machine without libpulse plays silently.

#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

namespace morvane {

#define MORVANE_PULSE_FUNCTIONS(X)                                                          \
  X(context_connect) X(context_disconnect) X(context_get_state) X(context_new)             \
  X(context_set_state_callback) X(context_unref) X(gettimeofday) X(operation_unref)        \
  X(stream_connect_playback) X(stream_cork) X(stream_disconnect) X(stream_flush)           \
  X(stream_get_state) X(stream_new) X(stream_set_state_callback)                           \
  X(stream_set_write_callback) X(stream_unref) X(stream_write) X(threaded_mainloop_free)    \
  X(threaded_mainloop_get_api) X(threaded_mainloop_lock) X(threaded_mainloop_new)          \
  X(threaded_mainloop_start) X(threaded_mainloop_stop) X(threaded_mainloop_unlock)         \
  X(timeval_add)

// The functions the output calls, by their names without "pa_".
struct PulseLibrary {
#define MORVANE_PULSE_MEMBER(name) decltype(&pa_##name) name = nullptr;
  MORVANE_PULSE_FUNCTIONS(MORVANE_PULSE_MEMBER)
#undef MORVANE_PULSE_MEMBER
};

// Loaded at the first call; nullptr when libpulse or one of its functions
// is missing.
const PulseLibrary* Pulse();

}  // namespace morvane
