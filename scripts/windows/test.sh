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

port_file=$(mktemp)
build/debug/tests/tls_server_host >"$port_file" &
host=$!
trap 'kill $host 2>/dev/null; rm -f "$port_file"' EXIT
for _ in $(seq 100); do [[ -s $port_file ]] && break; sleep 0.1; done
export VISITOR_TALLY_TLS_HOST=$(cat "$port_file")

# A fresh Wine prefix every run: the test certificate it trusts goes with it.
rm -rf build/windows/wine-prefix build/windows/wine-prefix.lock
ctest --preset windows -j "$jobs"
WINEPREFIX=$PWD/build/windows/wine-prefix wineserver -k 2>/dev/null || true
