#!/usr/bin/env bash
# Builds the Windows program and its tests (the `windows` preset) and runs them under Wine
# and Xvfb: the core's unit tests and the behaviour scenarios against the Win32 window, with
# the tests' HTTPS servers run on the Linux side by tls_server_host (from the debug build).
set -euo pipefail
cd "$(dirname "$0")/../.."

jobs=$(nproc)
cmake --preset windows
scripts/check_naming.sh windows
cmake --build --preset windows -j "$jobs"
cmake --build --preset debug -j "$jobs" --target tls_server_host

# What this run starts, it ends, whether the tests pass or not: the TLS server, the display
# and Wine's server with the helpers it runs.
prefix=$PWD/build/windows/wine-prefix
port_file=$(mktemp)
display_file=$(mktemp)
host= display=
stop() {
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  [[ -n $host ]] && kill "$host" 2>/dev/null
  [[ -n $display ]] && kill "$display" 2>/dev/null
  rm -f "$port_file" "$display_file"
}
trap stop EXIT

build/debug/tests/tls_server_host >"$port_file" &
host=$!
for _ in $(seq 100); do [[ -s $port_file ]] && break; sleep 0.1; done
export VISITOR_TALLY_TLS_HOST=$(cat "$port_file")

# A display of the run's own, on the first free number, unless one is given.
if [[ -z ${DISPLAY:-} ]]; then
  Xvfb -screen 0 2560x1440x24 -nolisten tcp -displayfd 8 8>"$display_file" </dev/null >/dev/null 2>&1 &
  display=$!
  for _ in $(seq 100); do [[ -s $display_file ]] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$display_file")
fi

# A fresh Wine prefix every run: the test certificate it trusts goes with it.
rm -rf "$prefix" "$prefix.lock"
ctest --preset windows -j "$jobs"
