#!/usr/bin/env bash
# A private Firebird 3 server for the tests whose connection strings name a
# host: Debian's /usr/sbin/firebird with a root folder of its own below
# build/firebird (configuration, security database, lock and temporary
# files), bound to 127.0.0.1 on a port that no other checkout of this machine
# uses. "start" writes build/firebird/test-server.env with
#   VD_TEST_FIREBIRD_SERVER=localhost/<port>
# which ./run-tests hands to ctest; "stop" ends the server again; "status"
# exits 0 while it runs.
#
# The SYSDBA password is the setup's database password: VD_DATABASE_PASSWORD
# when set, else Firebird's default administrator password.
set -uo pipefail
cd "$(dirname "$0")/.."

base="$PWD/build/firebird"
root="$base/root"
pidfile="$base/server.pid"
envfile="$base/test-server.env"
dist=/usr/lib/x86_64-linux-gnu/firebird/3.0
[ -d "$dist" ] || dist="$(dirname "$(readlink -f "$(ldconfig -p | awk '/libfbclient.so.2 /{print $NF; exit}')")")/firebird/3.0"
server=/usr/sbin/firebird
password="${VD_DATABASE_PASSWORD:-masterkey}"

log() { echo "firebird-server: $*" >&2; }

port_free() {
  # Free when nothing listens on it (any address) and no other checkout claimed it.
  ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null || return 1
  if command -v ss >/dev/null 2>&1; then
    ss -Hltn "sport = :$1" 2>/dev/null | grep -q . && return 1
  fi
  return 0
}

# A process runs while /proc has it in a state other than zombie or dead: an
# ended server that is not reaped yet still answers kill -0.
proc_running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  case "${stat%% *}" in Z|X|x|"") return 1 ;; esac
  return 0
}

running() {
  [ -f "$pidfile" ] && proc_running "$(cat "$pidfile")"
}

make_root() {
  rm -rf "$root" "$base/lock" "$base/tmp"
  mkdir -p "$root" "$base/lock" "$base/tmp" "$base/log"
  local entry
  for entry in plugins UDF firebird.msg plugins.conf; do
    [ -e "$dist/$entry" ] && ln -s "$(readlink -f "$dist/$entry")" "$root/$entry"
  done
  # The character sets beyond the built-in ones (WIN1252, ISO8859_1, ...)
  # come from fbintl, which the server takes only as a real file below its
  # root, not through a link.
  mkdir -p "$root/intl"
  for entry in libfbintl.so fbintl.conf; do
    [ -e "$dist/intl/$entry" ] && cp "$(readlink -f "$dist/intl/$entry")" "$root/intl/$entry"
  done
  : >"$root/databases.conf"
  cat >"$root/firebird.conf" <<CONF
RemoteServicePort = $1
RemoteAuxPort = 0
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $root/security3.fdb
TempDirectories = $base/tmp
ServerMode = Super
UdfAccess = None
CONF
}

make_security_database() {
  # A fresh security database with SYSDBA, made with the embedded engine.
  local sql="$base/security-init.sql"
  {
    echo "SET SQL DIALECT 3;"
    echo "CREATE DATABASE '$root/security3.fdb' PAGE_SIZE 4096;"
    cat /usr/share/firebird/3.0/security.sql
  } >"$sql"
  FIREBIRD="$root" FIREBIRD_LOCK="$base/lock" FIREBIRD_TMP="$base/tmp" \
    isql-fb -q -i "$sql" >"$base/log/security-init.log" 2>&1 || { log "cannot create the security database (see $base/log)"; return 1; }
  rm -f "$sql"
  local escaped=${password//\'/\'\'}
  printf "CREATE USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "$escaped" |
    FIREBIRD="$root" FIREBIRD_LOCK="$base/lock" FIREBIRD_TMP="$base/tmp" \
      isql-fb -q -user SYSDBA "$root/security3.fdb" >>"$base/log/security-init.log" 2>&1 ||
    { log "cannot create SYSDBA (see $base/log)"; return 1; }
}

start() {
  if running; then
    log "already running ($(cat "$envfile" 2>/dev/null))"
    return 0
  fi
  [ -x "$server" ] || { log "$server is missing (package firebird3.0-server)"; return 1; }
  mkdir -p "$base"
  # A port per checkout: start from one derived from the checkout path and
  # walk up to the first free one.
  local hash port tries
  hash=$(printf '%s' "$PWD" | cksum | cut -d' ' -f1)
  port=$((30500 + hash % 400))
  for tries in $(seq 1 200); do
    if port_free "$port"; then
      make_root "$port" && make_security_database || return 1
      # -d keeps the standard channels given here. Without it the server
      # closes its standard input and output when it starts, and the next
      # file or connection it opens gets their numbers: what the server then
      # prints (a service's gbak asks on standard output for the next volume
      # of a backup file cut short) lands in a lock or monitoring file, a
      # database or a client's connection, and that server or connection dies.
      FIREBIRD="$root" FIREBIRD_LOCK="$base/lock" FIREBIRD_TMP="$base/tmp" \
        setsid "$server" -d -p "$port" >"$base/log/server.out" 2>&1 </dev/null &
      echo $! >"$pidfile"
      local i
      for i in $(seq 1 100); do
        if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
          # Another checkout may have taken the port in the same moment: then
          # ours ends at once with a bind error and the answer was not ours.
          sleep 0.3
          running || break
          echo "VD_TEST_FIREBIRD_SERVER=localhost/$port" >"$envfile"
          log "listening on 127.0.0.1:$port"
          return 0
        fi
        running || break
        sleep 0.1
      done
      stop_server
      log "the server did not come up on port $port; trying the next"
    fi
    port=$((port + 1))
    [ "$port" -gt 39999 ] && port=30500
  done
  log "no free port found"
  return 1
}

stop_server() {
  if running; then
    local pid
    pid=$(cat "$pidfile")
    kill "$pid" 2>/dev/null
    local i
    for i in $(seq 1 50); do proc_running "$pid" || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null
  fi
  rm -f "$pidfile" "$envfile"
}

case "${1:-}" in
  start) start ;;
  stop) stop_server ;;
  status) running ;;
  *) echo "usage: $0 start|stop|status" >&2; exit 2 ;;
esac
