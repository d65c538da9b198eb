#pragma once
// Ends sound-server inputs from outside, as a desktop's volume control or
// the server itself may: pactl of Debian 12 has no command for it.

#include <QString>

#include "support/pulse_server.h"

namespace morvane::testing {

// Ends every sink input whose media name begins with prefix; the number
// ended, or -1 when the server could not be asked (5 s at most).
int KillSinkInputs(const PulseServer& server, const QString& prefix);

}  // namespace morvane::testing
