#!/usr/bin/env bash
# Stops the host processes that hosted Windows machines run for their
# services (the Firebird servers of their installations), by the process id
# each machine records in its state file "machine.ini" ([Services]
# name=running <pid> <start time>). A process is only stopped while it is
# still the one recorded (same start time in /proc): first asked to end,
# killed when it has not ended within 10 seconds.
#
#   scripts/stop-hosted-servers.sh <system root or demo folder>...
#
# A demo folder of ./run-demo stands for its machines "system" and
# "workstation".
set -uo pipefail

# The state letter and start time of a process ("" when there is none).
proc_stat() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  # After the name: state is field 3 of /proc/<pid>/stat, start time field 22.
  set -- $stat
  printf '%s %s\n' "$1" "${20:-}"
}

# Runs: present, neither a zombie nor dead, and started at $2.
still_runs() {
  local info
  info=$(proc_stat "$1") || return 1
  case "${info%% *}" in Z|X|x|"") return 1 ;; esac
  [ "${info#* }" = "$2" ]
}

# "pid start" of every service process a state file records.
recorded() {
  awk 'tolower($0) ~ /^\[/ { section = tolower($0); next }
       section == "[services]" {
         value = substr($0, index($0, "=") + 1)
         split(value, f, " ")
         if (f[1] == "running" && f[2] ~ /^[0-9]+$/ && f[3] ~ /^[0-9]+$/) print f[2], f[3]
       }' "$1" 2>/dev/null
}

stop_machine() {
  local state=$1/machine.ini pid start i
  [ -f "$state" ] || return 0
  local stopped=()
  while read -r pid start; do
    still_runs "$pid" "$start" || continue
    echo "Stopping the service process $pid of $1"
    kill -TERM "$pid" 2>/dev/null
    stopped+=("$pid:$start")
  done < <(recorded "$state")
  for entry in "${stopped[@]}"; do
    pid=${entry%%:*}
    start=${entry#*:}
    for i in $(seq 1 100); do still_runs "$pid" "$start" || break; sleep 0.1; done
    if still_runs "$pid" "$start"; then
      echo "The service process $pid did not end on request; killed" >&2
      kill -KILL "$pid" 2>/dev/null
    fi
  done
}

[ $# -gt 0 ] || { sed -n '2,/^set -uo/{/^#/s/^# \{0,1\}//p}' "$0" >&2; exit 2; }
for folder in "$@"; do
  if [ -f "$folder/machine.ini" ]; then
    stop_machine "$folder"
  else
    for machine in "$folder/system" "$folder/workstation"; do
      stop_machine "$machine"
    done
  fi
done
exit 0
