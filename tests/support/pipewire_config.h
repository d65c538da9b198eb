#pragma once
// The configuration of a private PipeWire, its PulseAudio service and
// WirePlumber: only what a null sink and its clients need, so that nothing
// of the machine's own configuration, devices or session bus is used.

#include <QString>

namespace morvane::testing {

// Writes pipewire.conf, pipewire-pulse.conf and wireplumber/ into folder:
// the graph runs at rate, the PulseAudio service listens on socket and makes
// a null sink of that name and rate (unloadable with pactl, as on
// PulseAudio). False when a file cannot be written.
bool WritePipeWireConfig(const QString& folder, const QString& socket, const QString& sink, int rate);

}  // namespace morvane::testing
