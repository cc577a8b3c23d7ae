#!/usr/bin/env bash
# Builds Scintilla statically from Debian's scite source package: with its Qt widget for the
# Linux program into build/scintilla-deps/qt, with its win32/ platform for 32-bit Windows
# into build/scintilla-deps/windows (cmake/scintilla/CMakeLists.txt says how). The source
# package is fetched by scripts/source_package.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/source_package.sh

package_version=5.3.3-1
# Our changes to it (cmake/scintilla/patches), which a build of another version must apply
# again; a patch that no longer applies stops the build:
# - the layout cache keeps segments up to the 300 bytes a line is cut into, not only those
#   under 30, so that a key typed in a line of a megabyte lays out the one changed piece
#   instead of the whole line;
# - the layout of a line is made with an eighth more room than the line needs, so that keys
#   typed into a long line reuse it instead of allocating and clearing it anew at each key;
# - the display lines of a document are set up at once when the first line wraps, instead of
#   a line at a time (a fifth of a second for a million lines);
# - the document's buffers grow with realloc, which moves a large block's pages instead of
#   copying them, so a long paste does not pause the window each time the text outgrows them.
patches=(layout-cache-keeps-long-pieces line-layout-room-to-grow line-heights-set-up-at-once grow-with-realloc)
build_version=$package_version+$(IFS=+; echo "${patches[*]}")
deps=$PWD/build/scintilla-deps
built() { [[ -f $deps/$1/lib/libscintilla.a && $(cat "$deps/$1/version" 2>/dev/null) == "$build_version" ]]; }
built qt && built windows && exit 0

work=$deps/work
unpack_source_package scite "$package_version" "$work"
for name in "${patches[@]}"; do
  patch --quiet --forward --fuzz=0 -p1 -d "$work/source/scintilla" <"cmake/scintilla/patches/$name.patch"
done

# The machine has two cores that other work shares.
build() {
  local target=$1
  shift
  built "$target" && return
  cmake -S "$PWD/cmake/scintilla" -B "$work/build-$target" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSCINTILLA_SOURCE="$work/source/scintilla" -DCMAKE_INSTALL_PREFIX="$deps/$target" "$@" \
    >"$work/configure-$target.log"
  nice -n 10 cmake --build "$work/build-$target" -j 2 >"$work/build-$target.log"
  cmake --install "$work/build-$target" >/dev/null
  echo "$build_version" >"$deps/$target/version"
}
build qt
build windows -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake"
rm -rf "$work"
