#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: in the build's own throwaway prefix, on a
# display (Xvfb, started here when none is set), in a Chinese locale, with Wine's own chatter
# kept out of the output.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/windows/wine-prefix}
export WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

# An X server of an earlier run may have gone and left its socket and lock behind: only a
# running Xvfb on the display counts. One caller at a time starts it, and waits until it
# accepts connections.
if [[ -z ${DISPLAY:-} ]]; then
  display=71
  (
    flock 9
    if ! pgrep -f "^Xvfb :$display( |\$)" >/dev/null; then
      ready=$(mktemp)
      Xvfb :$display -screen 0 2560x1440x24 -nolisten tcp -displayfd 8 8>"$ready" 9>&- </dev/null >/dev/null 2>&1 &
      for _ in $(seq 100); do [[ -s $ready ]] && break; sleep 0.1; done
      rm -f "$ready"
    fi
  ) 9>/tmp/.visitor-tally-xvfb.lock
  export DISPLAY=:$display
fi

# The prefix is made once, by one caller at a time.
mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [[ ! -f $WINEPREFIX/.made ]]; then
    wineboot --init >"$WINEPREFIX.log" 2>&1 || true
    # No window manager runs on Xvfb: Wine draws the frames itself, instead of waiting up to
    # two seconds at every hidden window for a manager that never answers.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$WINEPREFIX.log" 2>&1
    wineserver --wait
    touch "$WINEPREFIX/.made"
  fi
) 9>"$WINEPREFIX.lock"

# Wine's own helpers (its server, services, desktop) outlive the program and inherit its
# output: a runner such as ctest, which waits until every holder of that output has closed
# it, would wait for them. So the server stays for the prefix's whole use, started away from
# the output (scripts/windows/test.sh ends it with `wineserver -k`), and the program writes to
# a file that is shown once it has ended.
wineserver -p </dev/null >/dev/null 2>&1 || true
output=$(mktemp)
trap 'rm -f "$output"' EXIT
status=0
wine "$@" </dev/null >"$output" 2>&1 || status=$?
cat "$output"
exit "$status"
