# Sourced by ./check, ./play, ./check-sanitizers and ./check-fuzz: installs
# the Debian packages the game (and the suite) needs, builds, and runs the
# tests, each step as one line on the terminal with its whole output in a log.
# Only what is missing is installed, through sudo when not root; no step
# removes a package or installs a sound server for a player.

# What the game needs to build and run, and all that ./play installs: the
# compiler, the build tools, Qt's widgets (with its xcb platform plugin), the
# X libraries, inih, libpulse's headers and the table's font.
MORVANE_PLAY_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev
  libx11-dev libxrandr-dev libinih-dev libpulse-dev
  libsndfile1-dev  # the sound files' reader: its headers (libpulse brings the library)
  fonts-liberation
)

# What the tests and benchmarks need besides (./check, ./check-sanitizers,
# ./check-fuzz). Add a package here with a word on why.
MORVANE_CHECK_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-multimedia-dev                   # bench-sound: QSoundEffect beside the game's own output
  libxtst-dev                          # real-X tests press keys as a player does
  xvfb xauth x11-xserver-utils xcvt    # an X server of each test's own; xrandr and cvt add modes
  pulseaudio pulseaudio-utils          # a sound server of each test's own, and pacat/parec/pactl
  # The real-audio tests on PipeWire too, a Debian 12 desktop's server (never
  # the metapackage pipewire-audio: it would remove pulseaudio).
  pipewire pipewire-pulse wireplumber
  openbox metacity                     # window managers for the real-X tests of frames and held keys
  clang-14 libclang-rt-14-dev llvm-14  # ./check-fuzz: libFuzzer, and a symbolizer for its reports
  strace                               # a kill at each step of the records' write; what the game opens
  xclip                                # a name pasted through the real clipboard
)

# morvane_step TITLE LOG COMMAND...: prints TITLE, runs COMMAND with its
# output in LOG, and on failure shows the log's tail and returns its status.
morvane_step() {
  local title=$1 log=$2 rc=0
  shift 2
  mkdir -p "$(dirname "$log")"
  echo "$title"
  "$@" >"$log" 2>&1 || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "-- $title failed (exit $rc); the end of $log:" >&2
    tail -n 40 "$log" >&2
  fi
  return "$rc"
}

# morvane_installed PACKAGE: whether dpkg has it installed.
morvane_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# morvane_missing_packages PACKAGES...: those not installed.
morvane_missing_packages() {
  local p
  for p in "$@"; do
    morvane_installed "$p" || echo "$p"
  done
}

# morvane_check_packages: the check list as this machine takes it. A desktop
# on PipeWire (pipewire-audio) keeps its sound server: pulseaudio would
# replace it, so the real-audio tests run on a private PipeWire alone.
morvane_check_packages() {
  local p
  for p in "${MORVANE_CHECK_PACKAGES[@]}"; do
    [ "$p" = pulseaudio ] && morvane_installed pipewire-audio && continue
    echo "$p"
  done
}

# Installs the named packages, never removing one: where a package would
# take another's place, apt refuses and says which.
morvane_apt_install() {
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: $*"
  "${sudo[@]}" apt-get update -q &&
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-remove \
      -o DPkg::Lock::Timeout=300 --no-install-recommends "$@"
}

# morvane_install_deps [LOG_DIR [play|check]]: what the game needs to play,
# or (by default) that and what the suite needs.
morvane_install_deps() {
  local wanted=("${MORVANE_PLAY_PACKAGES[@]}") missing
  [ "${2:-check}" = check ] && mapfile -t -O ${#wanted[@]} wanted < <(morvane_check_packages)
  mapfile -t missing < <(morvane_missing_packages "${wanted[@]}")
  [ ${#missing[@]} -eq 0 ] && return 0
  local noun=packages
  [ ${#missing[@]} -eq 1 ] && noun=package
  morvane_step "installing ${#missing[@]} $noun" "${1:-build/logs}/install.log" \
    morvane_apt_install "${missing[@]}"
}

# bench-startup's: it measures under a window manager, as on a desktop.
# The check list brings it too, for the real-X tests.
MORVANE_BENCH_PACKAGES=(openbox)

morvane_install_bench_deps() {
  local missing
  mapfile -t missing < <(morvane_missing_packages "${MORVANE_BENCH_PACKAGES[@]}")
  [ ${#missing[@]} -eq 0 ] || morvane_apt_install "${missing[@]}"
}

# MORVANE_BUILD_TARGET: what cmake --build builds; all when empty.
morvane_configure_and_build() {
  local dir=$1 target=()
  shift
  [ -n "${MORVANE_BUILD_TARGET:-}" ] && target=(--target "$MORVANE_BUILD_TARGET")
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_WERROR=ON "$@" &&
    cmake --build "$dir" "${target[@]}"
}

# morvane_build [DIR [CMAKE_ARGS...]]: configures and builds everything, the
# tests and benchmarks too, into DIR (build).
morvane_build() {
  local dir=${1:-build}
  shift || true
  morvane_step "building" "$dir/logs/build.log" morvane_configure_and_build "$dir" -DBUILD_TESTING=ON "$@"
}

# morvane_build_game: the game alone into build/, with its two sounds beside
# it; the tests stay as an earlier ./check configured them, unbuilt.
morvane_build_game() {
  MORVANE_BUILD_TARGET=morvane-poker \
    morvane_step "building the game" build/logs/build.log morvane_configure_and_build build
}

# morvane_test [DIR]: runs every test of DIR (build); shows ctest's summary,
# and on failure the failed tests' names and where their output is.
morvane_test() {
  local dir=${1:-build} log rc=0
  log=$dir/logs/test.log
  mkdir -p "$dir/logs"
  echo "testing"
  ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" >"$log" 2>&1 || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "-- testing failed (exit $rc); each failed test's output is in $log. Its end:" >&2
    tail -n 40 "$log" >&2
  else
    sed -n '/tests passed/,$p' "$log"
  fi
  return "$rc"
}
