#!/usr/bin/env bash
# Fails when an identifier of the program's sources breaks the naming rules that clang-tidy
# can check (.clang-tidy; docs/CONVENTIONS.md has all of them). Needs the debug build's
# compile_commands.json; the Windows-only sources are not in it and are left out.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/debug/compile_commands.json ]] || { echo "configure the debug preset first"; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
git ls-files 'src/*.cpp' | grep -v -e '^src/win32/' -e '_win32\.cpp$' -e '_wininet\.cpp$' |
  xargs -P "$(nproc)" -n 8 clang-tidy -p build/debug --quiet --extra-arg=-Wno-unknown-warning-option >"$log" 2>&1 ||
  status=$?
grep -v -e 'warnings\? generated' -e '^Suppressed' -e 'header-filter' -e 'warnings treated as errors' "$log" || true
exit "$status"
