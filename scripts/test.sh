#!/usr/bin/env bash
# Sets up, checks the sources' format and naming, builds and runs every test: the debug build's tests
# (GUI tests on the offscreen platform included), the release build with its benchmarks (built,
# not run), a short run of every fuzz target, the ThreadSanitizer build's tests of everything
# that runs on workers, the Windows program's tests under Wine, and the address and
# undefined-behaviour sanitizer build's non-GUI tests and soak with the leak checker.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/check_format.sh

jobs=$(nproc)
cmake --preset debug
cmake --build --preset debug -j "$jobs"
scripts/check_naming.sh
ctest --preset debug -j "$jobs"

# The release build the benchmarks are measured with builds too (they are run by hand:
# build/release/bench/window_benchmarks).
cmake --preset release
cmake --build --preset release -j "$jobs"

# A short run of every fuzz target (scripts/fuzz.sh 600 for a longer one).
scripts/fuzz.sh 6

cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

# The Windows program: its unit tests and the behaviour scenarios under Wine.
scripts/windows/test.sh

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset sanitize -j "$jobs"
