/*
 * Connects to a PulseAudio server as a separate client, lists its sink inputs and asks the server
 * to kill those whose name starts with a prefix. The requests are asynchronous, and their replies
 * arrive only while Client::RunUntil turns the main loop, so each stage is a request followed by a
 * wait.
 */
#include "support/sink_inputs.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>

#include <chrono>
#include <functional>
#include <vector>

namespace morvane::testing {
namespace {

struct Client {
  pa_mainloop* loop = pa_mainloop_new();
  pa_context* context = nullptr;
  // Set once when the Client is made, so connecting, listing and killing share the same five
  // seconds.
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The context uses the loop's API, so it goes before the loop is freed.
  ~Client() {
    if (context) {
      pa_context_disconnect(context);
      pa_context_unref(context);
    }
    pa_mainloop_free(loop);
  }
  // Runs the loop until done() or the deadline; false at the deadline.
  bool RunUntil(const std::function<bool()>& done) {
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // The 10000 microseconds cap each poll at 10 ms, so done() and the deadline are looked at
      // again even when the server sends nothing.
      if (pa_mainloop_prepare(loop, 10000) < 0 || pa_mainloop_poll(loop) < 0 || pa_mainloop_dispatch(loop) < 0)
        return false;
    }
    return true;
  }
};

bool Finished(pa_operation* o) { return pa_operation_get_state(o) != PA_OPERATION_RUNNING; }

}  // namespace

int KillSinkInputs(const PulseServer& server, const QString& prefix) {
  Client c;
  c.context = pa_context_new(pa_mainloop_get_api(c.loop), "sink-input killer");
  const QByteArray address = server.Environment().value(QStringLiteral("PULSE_SERVER")).toLocal8Bit();
  if (pa_context_connect(c.context, address.constData(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return -1;
  // The wait also ends when the connection fails; the state test after it tells that from ready.
  if (!c.RunUntil([&] { return !PA_CONTEXT_IS_GOOD(pa_context_get_state(c.context)) ||
                               pa_context_get_state(c.context) == PA_CONTEXT_READY; }) ||
      pa_context_get_state(c.context) != PA_CONTEXT_READY)
    return -1;
  // A lambda without captures can serve as the C callback, so the prefix and the results travel
  // through its data pointer.
  struct Found {
    QByteArray prefix;
    std::vector<std::uint32_t> inputs;
  } found{prefix.toUtf8(), {}};
  pa_operation* list = pa_context_get_sink_input_info_list(
      c.context,
      [](pa_context*, const pa_sink_input_info* info, int eol, void* data) {
        auto& f = *static_cast<Found*>(data);
        // The end of the list comes as a call of its own, with eol set and no input to read.
        if (eol || !info || !info->name) return;
        if (QByteArray(info->name).startsWith(f.prefix)) f.inputs.push_back(info->index);
      },
      &found);
  const bool listed = list && c.RunUntil([&] { return Finished(list); });
  if (list) pa_operation_unref(list);
  if (!listed) return -1;
  std::vector<pa_operation*> kills;
  for (std::uint32_t index : found.inputs)
    if (pa_operation* o = pa_context_kill_sink_input(c.context, index, nullptr, nullptr)) kills.push_back(o);
  // The kills are all requested first, then awaited together.
  c.RunUntil([&] {
    for (pa_operation* o : kills)
      if (!Finished(o)) return false;
    return true;
  });
  for (pa_operation* o : kills) pa_operation_unref(o);
  return static_cast<int>(found.inputs.size());
}

}  // namespace morvane::testing
