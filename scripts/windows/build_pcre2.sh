#!/usr/bin/env bash
# Builds PCRE2 (16-bit library with JIT) statically for 32-bit Windows from Debian's source
# package, into build/windows-deps/pcre2. The source archive is reached through an apt
# configuration of our own, made from the machine's own apt sources (their binary entries as
# source entries), so the download follows whatever mirror or proxy the machine uses and the
# machine's apt sources stay as they are.
set -euo pipefail
cd "$(dirname "$0")/../.."

version=10.42
package_version=10.42-1
prefix=$PWD/build/windows-deps/pcre2
[[ -f $prefix/lib/libpcre2-16.a && $(cat "$prefix/version" 2>/dev/null) == "$package_version" ]] && exit 0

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

work=$PWD/build/windows-deps/pcre2-work
rm -rf "$work" && mkdir -p "$work"/{apt/lists/partial,apt/cache/archives/partial,source}
write_source_entries "$work/apt/sources.list.d"
apt_options=(
  -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/apt/sources.list.d"
  -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache"
  -o Debug::NoLocking=1 -o APT::Sandbox::User=root
)
apt-get "${apt_options[@]}" update -qq
(cd "$work/source" && apt-get "${apt_options[@]}" source --download-only -qq "pcre2=$package_version")
tar -xf "$work"/source/pcre2_${version}.orig.tar.* -C "$work/source"

cmake -S "$work/source/pcre2-$version" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON \
  -DPCRE2_BUILD_PCRE2_8=OFF -DPCRE2_BUILD_PCRE2_16=ON -DPCRE2_SUPPORT_JIT=ON -DPCRE2_SUPPORT_UNICODE=ON \
  -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF >"$work/configure.log"
cmake --build "$work/build" -j "$(nproc)" >"$work/build.log"
cmake --install "$work/build" >/dev/null
echo "$package_version" >"$prefix/version"
rm -rf "$work"
