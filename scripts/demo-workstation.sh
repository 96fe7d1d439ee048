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

# The uninstall entry of the workstation, started as Windows starts it: its
# UninstallString, a quoted program of the workstation machine and its
# arguments.
entry='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\ValdorinOffice'
command=$(sed -n "/^\[${entry//\\/\\\\}\]\r\{0,1\}\$/I,/^\[/p" "$workstation_root/system.reg" 2>/dev/null |
          sed -n 's/^"UninstallString"="\(.*\)"\r\{0,1\}$/\1/p' | head -n 1)
if [ -z "$command" ]; then
  echo "The workstation has no uninstall entry: nothing to remove" >&2
  exit 1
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
read -ra arguments <<< "$arguments"
case "$program" in
  [Cc]:\\*) host="$workstation_root/drive_c/${program:3}" ;;
  *) echo "The uninstaller $program is not on drive C: of the workstation" >&2; exit 1 ;;
esac
host=${host//\\//}
[ -x "$host" ] || { echo "The uninstaller $program is missing" >&2; exit 1; }
echo "Workstation uninstall:  $command"
# The uninstaller hands itself over to a copy in the temporary folder and
# ends; the pipe stays open until that copy has ended too.
run_wizard bash -c '"$@" 2>&1 | cat' uninstall "$host" "${arguments[@]}"
