#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run need, when any is missing;
# then prepares what the Windows program needs beyond packages: a Chinese UTF-8 locale for
# Wine and PCRE2 built for 32-bit Windows.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-5compat-dev libxcb1-dev libpcre2-dev libcurl4-openssl-dev libssl-dev
  googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  qt6-translations-l10n fonts-wqy-microhei xvfb x11-apps imagemagick openssl procps
  # The Windows program: the cross compiler, Wine to test it, the zip it ships in.
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix wine wine64 wine32:i386 locales zip
)

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)

# Wine runs 32-bit programs with its i386 libraries.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Wine needs a real Chinese locale for the file names and texts of the Windows program.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
  "${sudo_cmd[@]}" localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi

scripts/windows/build_pcre2.sh
