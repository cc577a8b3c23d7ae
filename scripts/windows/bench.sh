#!/usr/bin/env bash
# Runs the Windows program's benchmark under Wine: a manual fetch of 100,000 records beside
# the bare pipeline, and a count of 1,000,000 records, in the Win32 window; then, in a process
# of its own, a start with 3,000,000 records stored.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset windows >/dev/null
cmake --build --preset windows --target win32_window_benchmarks
cmake --build --preset debug --target tls_server_host
port_file=$(mktemp)
build/debug/tests/tls_server_host >"$port_file" &
host=$!
trap 'kill $host 2>/dev/null; rm -f "$port_file"' EXIT
for _ in $(seq 100); do [[ -s $port_file ]] && break; sleep 0.1; done
export VISITOR_TALLY_TLS_HOST=$(cat "$port_file")
scripts/windows/wine.sh build/windows/bench/win32_window_benchmarks.exe
scripts/windows/wine.sh build/windows/bench/win32_window_benchmarks.exe stored-list
