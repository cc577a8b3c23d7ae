#!/usr/bin/env bash
# Builds PCRE2 (16-bit library with JIT) statically for 32-bit Windows from Debian's source
# package, into build/windows-deps/pcre2. The source package is fetched by
# scripts/source_package.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/source_package.sh

version=10.42
package_version=10.42-1
prefix=$PWD/build/windows-deps/pcre2
[[ -f $prefix/lib/libpcre2-16.a && $(cat "$prefix/version" 2>/dev/null) == "$package_version" ]] && exit 0

work=$PWD/build/windows-deps/pcre2-work
unpack_source_package pcre2 "$package_version" "$work"

cmake -S "$work/source/pcre2-$version" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON \
  -DPCRE2_BUILD_PCRE2_8=OFF -DPCRE2_BUILD_PCRE2_16=ON -DPCRE2_SUPPORT_JIT=ON -DPCRE2_SUPPORT_UNICODE=ON \
  -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF >"$work/configure.log"
cmake --build "$work/build" -j "$(nproc)" >"$work/build.log"
cmake --install "$work/build" >/dev/null
echo "$package_version" >"$prefix/version"
rm -rf "$work"
