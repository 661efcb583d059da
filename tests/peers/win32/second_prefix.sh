#!/bin/sh
# Runs a Windows program of ours in a second Wine prefix, which stands for a
# second computer: its own wineserver, so no window message crosses between
# the two, and only a shared folder joins them. Started by a test running in
# the first prefix (Wine starts a Unix program when asked to run one).
#   second_prefix.sh [--share=D:=WINDOWS_PATH] EXE ARGS...
# --share maps drive D: of the second prefix to the folder the first prefix
# calls WINDOWS_PATH (a path on Z:, the Unix root in both), as a network
# share would appear on the other computer.
# The second prefix is made beside the first on first use; what it prints
# goes to a log beside it.
set -eu
first="${WINEPREFIX:?the first prefix must be set}"
second="$first-second"
share=""
case "${1:-}" in
  --share=*) share="${1#--share=}"; shift ;;
esac
exe="$1"; shift
export WINEPREFIX="$second" WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe="
unset WINESERVERSOCKET WINELOADERNOEXEC 2>/dev/null || true
exec </dev/null >>"$second.log" 2>&1
(
  # Two tests may ask at once: one makes the prefix, the other waits.
  flock 9
  if [ ! -f "$second/system.reg" ]; then
    mkdir -p "$second"
    wineboot -i
    wineserver -w
  fi
) 9>"$second.lock"
# Kept 30 s after its last program (cmake/wine-test stop ends it sooner);
# started here, apart from the test runner's pipes, so the runner never
# waits for it.
wineserver -p30 || true
if [ -n "$share" ]; then
  drive=$(printf '%s' "${share%%=*}" | tr 'A-Z' 'a-z')
  unix=$(printf '%s' "${share#*=}" | sed -e 's/^[Zz]://' -e 's#\\#/#g')
  ln -sfn "$unix" "$second/dosdevices/$drive"
fi
exec wine "$exe" "$@"
