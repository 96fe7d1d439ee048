# Shared steps of ./run-tests and ./run-demo.

VD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

VD_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  libpoppler-qt6-dev
  libgl-dev zlib1g-dev libisal-dev libssl-dev libboost-filesystem-dev libboost-system-dev
  firebird-dev libfbclient2 firebird3.0-server firebird3.0-server-core firebird3.0-utils
  fonts-liberation2
  xvfb xauth tar gzip pigz
)

vd_install_packages() {
  local missing=()
  local p
  for p in "${VD_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: ${missing[*]} (run as root to install them)" >&2
    return 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q || return 1
  apt-get install -y -q "${missing[@]}" || return 1
}

vd_build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || return 1
  cmake --build build -j"$(nproc)" || return 1
}

# A Firebird 3 server of our own on a loopback port, for tests whose
# connection strings name a host. Its files live below build/firebird; the
# port it got is exported as VD_TEST_FIREBIRD_SERVER for the tests.
vd_start_firebird() {
  if [ -x "$VD_ROOT/scripts/firebird-server.sh" ]; then
    "$VD_ROOT/scripts/firebird-server.sh" start || return 1
    if [ -f "$VD_ROOT/build/firebird/test-server.env" ]; then
      set -a
      source "$VD_ROOT/build/firebird/test-server.env"
      set +a
    fi
  fi
  return 0
}

vd_stop_firebird() {
  if [ -x "$VD_ROOT/scripts/firebird-server.sh" ]; then
    "$VD_ROOT/scripts/firebird-server.sh" stop || true
  fi
}

# Runs a wizard on the display, or under xvfb-run when there is none.
run_wizard() {
  if [ -n "${DISPLAY:-}" ]; then
    "$@"
  else
    xvfb-run -a -s "-screen 0 1280x800x24" "$@"
  fi
}
