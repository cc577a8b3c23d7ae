#!/usr/bin/env bash
# Fails unless the Windows exe imports only DLLs that every Windows from 7 on has in its
# system folder, so that it runs from any folder with nothing beside it.
set -euo pipefail
exe=$1
# imm32 (input methods), msimg32 (alpha blending) and oleaut32 are Scintilla's, the visitor box's.
allowed=" kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll ole32.dll wininet.dll msvcrt.dll imm32.dll msimg32.dll oleaut32.dll "
imports=$(i686-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ {print tolower($3)}')
[[ -n $imports ]] || { echo "no imports found in $exe"; exit 1; }
status=0
for dll in $imports; do
  if [[ $allowed == *" $dll "* ]]; then echo "imports $dll"; else echo "imports $dll, which is not a system DLL"; status=1; fi
done
exit $status
