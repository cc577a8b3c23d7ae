#!/usr/bin/env bash
# Makes build/windows/visitor-tally-windows.zip: 访客统计.exe and 说明.txt. The names in the zip
# and the text of 说明.txt are in the code page of Chinese Windows (GBK), which Windows 7's
# Explorer and the common unzip tools of Chinese users read; 说明.txt has CR LF line ends for
# Notepad.
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake --preset windows >/dev/null
cmake --build --preset windows --target visitor-tally
exe=build/windows/src/win32/访客统计.exe
zip_file=$PWD/build/windows/visitor-tally-windows.zip

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
exe_name=$(printf '访客统计.exe' | iconv -f UTF-8 -t GB18030)
notes_name=$(printf '说明.txt' | iconv -f UTF-8 -t GB18030)
cp "$exe" "$staging/$exe_name"
sed 's/$/\r/' data/windows/说明.txt | iconv -f UTF-8 -t GB18030 >"$staging/$notes_name"
rm -f "$zip_file"
(cd "$staging" && LC_ALL=C zip -X -q -UN=ignore "$zip_file" "$exe_name" "$notes_name")
echo "$zip_file"
