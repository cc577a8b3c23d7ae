#!/usr/bin/env bash
# Fails when the exe would not start on Windows 7 SP1: when it imports a function that
# Windows 7 lacks, or asks for a subsystem version above Windows 7's (6.1). Each function it
# imports from a system DLL must be declared by MinGW-w64's headers set for Windows 7
# (_WIN32_WINNT 0x0601), which leave out what later versions added; a newer function must be
# loaded at run time, with a fallback. The C runtime (msvcrt) is MinGW's own target, the
# Windows XP set, and is not looked at.
set -euo pipefail
exe=$1
dump=$(i686-w64-mingw32-objdump -p "$exe")

major=$(awk '/MajorSubsystemVersion/ {print $2}' <<<"$dump")
minor=$(awk '/MinorSubsystemVersion/ {print $2}' <<<"$dump")
if ((major > 6 || (major == 6 && minor > 1))); then
  echo "subsystem version $major.$minor: Windows 7 (6.1) refuses to start it"
  exit 1
fi

functions=$(awk '/DLL Name:/ {dll = tolower($3)} /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ && dll != "msvcrt.dll" {print $3}' <<<"$dump" | sort -u)
[[ -n $functions ]] || { echo "no imported functions found in $exe"; exit 1; }
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
{
  echo '#include <windows.h>'
  for header in commctrl.h commdlg.h wininet.h imm.h objbase.h oleauto.h ole2.h; do echo "#include <$header>"; done
  echo 'void (*volatile imported[])(void) = {'
  for function in $functions; do echo "  (void (*)(void))&$function,"; done
  echo '};'
} >"$probe/imports.c"
# Declared by those headers whatever the version, yet newer than Windows 7.
newer=" GetSystemTimePreciseAsFileTime "
for function in $functions; do
  if [[ $newer == *" $function "* ]]; then echo "the exe imports $function, which Windows 7 lacks"; exit 1; fi
done
if ! LC_ALL=C i686-w64-mingw32-gcc -std=c11 -D_WIN32_WINNT=0x0601 -DWINVER=0x0601 -DNTDDI_VERSION=0x06010000 -DUNICODE \
  -c "$probe/imports.c" -o "$probe/imports.o" 2>"$probe/errors"; then
  echo "the exe imports functions that Windows 7 lacks:"
  grep -oE "'[A-Za-z_0-9]+' undeclared" "$probe/errors" | sort -u
  exit 1
fi
echo "subsystem version $major.$minor; all $(wc -w <<<"$functions") functions imported from system DLLs are Windows 7's"
