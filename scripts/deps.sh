# Sourced by ./check, ./play, ./check-sanitizers and ./check-fuzz: installs
# the Debian packages the game needs, builds, and runs the tests, each step
# as one line on the terminal with its whole output in a log.
# Only what is missing is installed, through sudo when not root.

MORVANE_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins
  libx11-dev libxrandr-dev libxtst-dev libinih-dev libpulse-dev
  libsndfile1-dev  # the sound files' reader (the library itself comes with libpulse)
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation
  xvfb xauth x11-xserver-utils xcvt
  pulseaudio pulseaudio-utils
  # The real-audio tests run on a private PipeWire too, as on a Debian 12
  # desktop; never the metapackage pipewire-audio, which removes pulseaudio.
  pipewire pipewire-pulse wireplumber
  clang-14 libclang-rt-14-dev llvm-14  # ./check-fuzz: libFuzzer, and a symbolizer for its reports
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

# morvane_missing_packages [PACKAGES...]: those not installed, of
# MORVANE_PACKAGES unless named.
morvane_missing_packages() {
  local p
  [ $# -eq 0 ] && set -- "${MORVANE_PACKAGES[@]}"
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "$p"
    fi
  done
}

morvane_apt_install() {
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: $*"
  "${sudo[@]}" apt-get update -q &&
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q \
      -o DPkg::Lock::Timeout=300 --no-install-recommends "$@"
}

# morvane_install_deps [LOG_DIR]
morvane_install_deps() {
  local missing
  mapfile -t missing < <(morvane_missing_packages)
  [ ${#missing[@]} -eq 0 ] && return 0
  local noun=packages
  [ ${#missing[@]} -eq 1 ] && noun=package
  morvane_step "installing ${#missing[@]} $noun" "${1:-build/logs}/install.log" \
    morvane_apt_install "${missing[@]}"
}

# Only bench-startup's: it measures under a window manager, as on a
# desktop. ./check does not install it; morvane_install_bench_deps does.
MORVANE_BENCH_PACKAGES=(openbox)

morvane_install_bench_deps() {
  local missing
  mapfile -t missing < <(morvane_missing_packages "${MORVANE_BENCH_PACKAGES[@]}")
  [ ${#missing[@]} -eq 0 ] || morvane_apt_install "${missing[@]}"
}

morvane_configure_and_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_WERROR=ON "$@" &&
    cmake --build "$dir"
}

# morvane_build [DIR [CMAKE_ARGS...]]: configures and builds into DIR (build).
morvane_build() {
  local dir=${1:-build}
  shift || true
  morvane_step "building" "$dir/logs/build.log" morvane_configure_and_build "$dir" "$@"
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
