#!/usr/bin/env bash
# Runs a Windows program of the build under Wine with the screen at another scale (DPI 120,
# 144, 192: 125 %, 150 %, 200 %), as a Windows user who has chosen it; the build's prefix is
# set back to 96 DPI afterwards. The scale is the prefix's, so nothing else may run in it
# meanwhile (ctest runs these serially).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dpi=$1
shift
export WINEPREFIX=${WINEPREFIX:-$root/build/windows/wine-prefix}
scale() { "$root/scripts/windows/wine.sh" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null; }
scale "$dpi"
trap 'scale 96' EXIT
"$root/scripts/windows/wine.sh" "$@"
