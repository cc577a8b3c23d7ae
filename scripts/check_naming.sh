#!/usr/bin/env bash
# Fails when an identifier of the program's sources breaks the naming rules that clang-tidy
# can check (.clang-tidy; docs/CONVENTIONS.md has all of them). Without an argument it checks
# what the Linux build compiles, from the debug build's compile_commands.json; with `windows`
# the Windows-only sources, from the windows build's, parsed as MinGW's 32-bit target.
set -euo pipefail
cd "$(dirname "$0")/.."

windows_only=(-e '^src/win32/' -e '_win32\.cpp$' -e '_wininet\.cpp$')
extra=(--extra-arg=-Wno-unknown-warning-option)
if [[ ${1:-} == windows ]]; then
  build=build/windows
  mingw=$(ls -d /usr/lib/gcc/i686-w64-mingw32/*-posix | sort -V | tail -1)
  extra+=(--extra-arg=--target=i686-w64-mingw32 "--extra-arg=-isystem$mingw/include/c++"
    "--extra-arg=-isystem$mingw/include/c++/i686-w64-mingw32")
  select=(grep "${windows_only[@]}")
else
  build=build/debug
  select=(grep -v "${windows_only[@]}")
fi
[[ -f $build/compile_commands.json ]] || { echo "configure the ${build#build/} preset first"; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
git ls-files 'src/*.cpp' | "${select[@]}" |
  xargs -P "$(nproc)" -n 8 clang-tidy -p "$build" --quiet "${extra[@]}" >"$log" 2>&1 || status=$?
grep -v -e 'warnings\? generated' -e '^Suppressed' -e 'header-filter' -e 'warnings treated as errors' "$log" || true
exit "$status"
