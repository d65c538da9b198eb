/*
 * Builds the configuration files of a private sound server from text templates.
 * WritePipeWireConfig makes the folders and hands each template to Put, which fills in the
 * placeholders for socket, sink and rate and writes the result. The daemon's template sets the
 * graph's clock, the pulse one opens the socket and loads the null sink, and the two WirePlumber
 * files choose the default sink and link streams to it.
 */
#include "support/pipewire_config.h"

#include <QDir>
#include <QFile>

namespace morvane::testing {
namespace {

// The daemon: no real-time module, no devices, no portal or bell; the dummy
// driver runs the graph while no sink drives it.
constexpr char kPipeWire[] = R"(
context.properties = {
    core.daemon = true
    core.name = pipewire-0
    default.clock.rate = @RATE@
    default.clock.allowed-rates = [ @RATE@ ]
    support.dbus = false
    mem.allow-mlock = false
}
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-spa-node-factory }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-access }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-link-factory }
    { name = libpipewire-module-session-manager }
]
context.objects = [
    { factory = spa-node-factory
      args = { factory.name = support.node.driver node.name = Dummy-Driver
               node.group = pipewire.dummy priority.driver = 20000 } }
]
)";

// What each client of the daemon (pipewire-pulse, wireplumber) loads first:
// the converters, the native protocol and client nodes; its own modules follow.
constexpr char kClient[] = R"(context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-client-node })";

// The client text put in for @CLIENT@ ends inside the context.modules list, with its bracket still
// open. The module lines below it are therefore further entries of that list, and the first lone
// bracket closes it. The null sink gets the same rate as the daemon's clock.
constexpr char kPulse[] = R"(
context.properties = { support.dbus = false }
@CLIENT@
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-protocol-pulse
      args = { server.address = [ "unix:@SOCKET@" ] } }
]
pulse.cmd = [
    { cmd = "load-module"
      args = "module-null-sink sink_name=@SINK@ rate=@RATE@ channels=2 format=s16le" }
]
)";

// Continues and closes the module list that @CLIENT@ leaves open, as the pulse template does. The
// component policy.lua is the file written beside this one, so the two names must stay the same.
constexpr char kWirePlumber[] = R"(
context.properties = {
    wireplumber.script-engine = lua-scripting
    support.dbus = false
}
@CLIENT@
    { name = libpipewire-module-client-device }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-session-manager }
]
wireplumber.components = [
    { name = libwireplumber-module-lua-scripting, type = module }
    { name = policy.lua, type = config/lua }
]
)";

// The default sink, and the links from each stream to its target; no device
// monitors, no stored state, no bluetooth.
constexpr char kPolicy[] = R"(
components = {}
local function module(name, args)
  components[name] = { "libwireplumber-module-" .. name, type = "module", args = args }
end
local function script(name, args)
  components[name] = { name, type = "script/lua", args = args }
end
module("metadata")
module("si-node")
module("si-audio-adapter")
module("si-standard-link")
module("si-audio-endpoint")
module("default-nodes-api")
module("default-nodes", { ["use-persistent-storage"] = false })
local policy = { ["move"] = true, ["follow"] = true,
                 ["filter.forward-format"] = false, ["audio.no-dsp"] = false }
script("create-item.lua", policy)
script("policy-node.lua", policy)
)";

// Works on its own copy of the template, so the constants can be used again after a restart. With
// a rate of 48000, "[ @RATE@ ]" becomes "[ 48000 ]". A template without placeholders, such as the
// policy, comes out unchanged.
bool Put(const QString& path, QString text, const QString& socket, const QString& sink, int rate) {
  text.replace(QStringLiteral("@CLIENT@"), QString::fromLatin1(kClient))
      .replace(QStringLiteral("@RATE@"), QString::number(rate))
      .replace(QStringLiteral("@SOCKET@"), socket)
      .replace(QStringLiteral("@SINK@"), sink);
  QFile file(path);
  // The length is compared in encoded bytes, since a path with non-ASCII letters has more bytes
  // than characters.
  const QByteArray bytes = text.toUtf8();
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

// mkpath also creates folder itself and succeeds where it exists already, so a second call
// rewrites the files in place. The chain stops at the first failure and leaves the files written
// before it.
bool WritePipeWireConfig(const QString& folder, const QString& socket, const QString& sink, int rate) {
  const QDir dir(folder);
  return dir.mkpath(QStringLiteral("wireplumber")) &&
         Put(dir.filePath(QStringLiteral("pipewire.conf")), QString::fromLatin1(kPipeWire), socket, sink, rate) &&
         Put(dir.filePath(QStringLiteral("pipewire-pulse.conf")), QString::fromLatin1(kPulse), socket, sink, rate) &&
         Put(dir.filePath(QStringLiteral("wireplumber/wireplumber.conf")), QString::fromLatin1(kWirePlumber),
             socket, sink, rate) &&
         Put(dir.filePath(QStringLiteral("wireplumber/policy.lua")), QString::fromLatin1(kPolicy), socket, sink,
             rate);
}

}  // namespace morvane::testing
