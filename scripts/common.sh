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
# port it got is exported as VD_TEST_FIREBIRD_SERVER for the tests. A server
# that already ran (started by hand for ctest, or by another run of this
# checkout) is used as it is and left running by vd_stop_firebird.
vd_firebird_started=0
vd_start_firebird() {
  if [ -x "$VD_ROOT/scripts/firebird-server.sh" ]; then
    if ! "$VD_ROOT/scripts/firebird-server.sh" status; then
      "$VD_ROOT/scripts/firebird-server.sh" start || return 1
      vd_firebird_started=1
    fi
    if [ -f "$VD_ROOT/build/firebird/test-server.env" ]; then
      set -a
      source "$VD_ROOT/build/firebird/test-server.env"
      set +a
    fi
  fi
  return 0
}

vd_stop_firebird() {
  if [ "$vd_firebird_started" = 1 ] && [ -x "$VD_ROOT/scripts/firebird-server.sh" ]; then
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

# The host path of a Windows path C:\... on the hosted machine below <root>,
# its components found without regard to case as the machine finds them.
vd_host_path() {
  local root=$1 path=$2 host part match
  case "$path" in
    [Cc]:\\*) host="$root/drive_c"; path=${path:3} ;;
    *) return 1 ;;
  esac
  local IFS='\'
  for part in $path; do
    [ -z "$part" ] && continue
    match=$(find "$host" -mindepth 1 -maxdepth 1 -iname "$part" -print -quit 2>/dev/null)
    host=${match:-$host/$part}
  done
  printf '%s\n' "$host"
}

# The UninstallString of the uninstall entry <entry> of the hosted machine
# below <root>, as the registry export holds it; nothing without the entry.
vd_uninstall_string() {
  local root=$1 entry="HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$2"
  sed -n "/^\[${entry//\\/\\\\}\]\r\{0,1\}\$/I,/^\[/p" "$root/system.reg" 2>/dev/null |
    sed -n 's/^"UninstallString"="\(.*\)"\r\{0,1\}$/\1/p' | head -n 1
}

# Starts the uninstall entry <entry> of the hosted machine below <root> as
# Windows' list of programs starts it: its UninstallString, a quoted program
# of the machine and its arguments. The uninstaller hands itself over to a
# copy in the temporary folder and ends; the pipe stays open until that copy
# has ended too. The status is the uninstaller's (a hand-over that failed
# ends non-zero), not that of the pipe's reader.
vd_run_uninstall_string() {
  local root=$1
  local command program quoted host arguments
  command=$(vd_uninstall_string "$root" "$2")
  if [ -z "$command" ]; then
    echo "The machine $root has no uninstall entry $2: nothing to remove" >&2
    return 1
  fi
  command=${command//\\\"/\"}
  command=${command//\\\\/\\}
  if [ "${command:0:1}" = '"' ]; then
    program=${command:1}
    program=${program%%\"*}
    quoted="\"$program\""
    arguments=${command#"$quoted"}
  else
    program=${command%% *}
    arguments=${command#"$program"}
  fi
  local -a words
  read -ra words <<< "$arguments"
  host=$(vd_host_path "$root" "$program") || { echo "The uninstaller $program is not on drive C: of $root" >&2; return 1; }
  [ -x "$host" ] || { echo "The uninstaller $program is missing" >&2; return 1; }
  echo "Uninstall:              $command"
  VD_SYSTEM_ROOT="$root" run_wizard bash -o pipefail -c '"$@" 2>&1 | cat' uninstall "$host" "${words[@]}"
}
