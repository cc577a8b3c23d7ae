#!/usr/bin/env bash
# Builds Scintilla statically from Debian's scite source package: with its Qt widget for the
# Linux program into build/scintilla-deps/qt, with its win32/ platform for 32-bit Windows
# into build/scintilla-deps/windows (cmake/scintilla/CMakeLists.txt says how). The source
# archive is reached through an apt configuration of our own, made from the machine's own apt
# sources (their binary entries as source entries), so the download follows whatever mirror
# or proxy the machine uses and the machine's apt sources stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

package_version=5.3.3-1
deps=$PWD/build/scintilla-deps
built() { [[ -f $deps/$1/lib/libscintilla.a && $(cat "$deps/$1/version" 2>/dev/null) == "$package_version" ]]; }
built qt && built windows && exit 0

# The machine's active apt sources, one-line and deb822 alike, with every binary entry made a
# source entry, into the folder $1.
write_source_entries() {
  local parts=$1 list_file parts_dir file
  mkdir -p "$parts"
  eval "$(apt-config shell list_file Dir::Etc::SourceList/f parts_dir Dir::Etc::SourceParts/d)"
  for file in "$list_file" "$parts_dir"*.list; do
    [[ -f $file ]] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$file" >>"$parts/machine.list"
  done
  for file in "$parts_dir"*.sources; do
    [[ -f $file ]] || continue
    sed 's/^Types:.*/Types: deb-src/' "$file" >"$parts/$(basename "$file")"
  done
}

work=$deps/work
rm -rf "$work" && mkdir -p "$work"/{apt/lists/partial,apt/cache/archives/partial,source}
write_source_entries "$work/apt/sources.list.d"
apt_options=(
  -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/apt/sources.list.d"
  -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache"
  -o Debug::NoLocking=1 -o APT::Sandbox::User=root
)
apt-get "${apt_options[@]}" update -qq
(cd "$work/source" && apt-get "${apt_options[@]}" source --download-only -qq "scite=$package_version")
tar -xf "$work"/source/scite_"${package_version%-*}".orig.tar.* -C "$work/source"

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
  echo "$package_version" >"$deps/$target/version"
}
build qt
build windows -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake"
rm -rf "$work"
