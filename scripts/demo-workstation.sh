#!/usr/bin/env bash
# A workstation beside the server machine of a ./run-demo run.
#
#   scripts/demo-workstation.sh <demo folder>
#
# <demo folder> is the folder ./run-demo printed (it holds the server
# machine "system" after its installation). A second hosted Windows machine,
# <demo folder>/workstation, gets the server machine as its network
# neighbour. There the setup program runs as WorkstationSetup from
# <demo folder>/workstation-media, beside the WorkstationSetup.ini of the
# server's program folder (so the server's share is the default share), and
# sets up the workstation from that share. Then the workstation's own
# uninstaller, the program its uninstall entry names, removes it again.
# The server machine is only read.
set -uo pipefail
cd "$(dirname "$0")/.."
source ./scripts/common.sh

demo=${1:-}
if [ -z "$demo" ] || [ ! -d "$demo/system" ]; then
  echo "usage: $0 <demo folder of ./run-demo, holding the server machine 'system'>" >&2
  exit 2
fi
demo=$(cd "$demo" && pwd)
server_root="$demo/system"
[ -x build/bin/Setup ] || { echo "build/bin/Setup is missing: run ./run-demo or ./run-tests first" >&2; exit 1; }

# The server's computer name as the hosted machine reports it: the one its
# state file sets, else the host's name (up to the first dot, upper case,
# at most 15 characters).
server_name=$(awk -F= 'tolower($0) ~ /^\[/ { section = tolower($0) }
                       section == "[system]" && tolower($1) == "computername" { print $2 }' \
                  "$server_root/machine.ini" 2>/dev/null | tail -n 1)
if [ -z "$server_name" ]; then
  server_name=$(uname -n)
  server_name=${server_name%%.*}
fi
server_name=$(printf '%s' "${server_name:-LOCALHOST}" | tr '[:lower:]' '[:upper:]' | cut -c1-15)
workstation_name=VDWORKSTATION
[ "$server_name" = "$workstation_name" ] && workstation_name=VDWORKSTATION2

workstation_root="$demo/workstation"
media="$demo/workstation-media"
mkdir -p "$workstation_root" "$media"
if [ ! -f "$workstation_root/machine.ini" ]; then
  printf '[System]\nComputerName=%s\n\n[Network]\n%s=%s\n' \
    "$workstation_name" "$server_name" "$server_root" > "$workstation_root/machine.ini"
fi
cp build/bin/Setup "$media/WorkstationSetup"
setup_ini=$(find "$server_root/drive_c" -name WorkstationSetup.ini -path '*/Program/*' 2>/dev/null | head -n 1)
[ -n "$setup_ini" ] && cp "$setup_ini" "$media/WorkstationSetup.ini"

export VD_SYSTEM_ROOT="$workstation_root"
echo "Workstation machine:    $workstation_root ($workstation_name, server $server_name)"
echo "Workstation setup:      $media/WorkstationSetup"
run_wizard "$media/WorkstationSetup"
status=$?
[ $status -eq 0 ] || exit $status

# The uninstall entry of the workstation, started as Windows starts it.
vd_run_uninstall_string "$workstation_root" ValdorinOffice
