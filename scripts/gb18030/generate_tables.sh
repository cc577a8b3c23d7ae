#!/usr/bin/env bash
# Regenerates src/text/gb18030_tables.inc from the system's (glibc's) GB18030 converter.
set -euo pipefail
cd "$(dirname "$0")/../.."
generator=$(mktemp)
trap 'rm -f "$generator"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$generator" scripts/gb18030/generate_tables.cpp
"$generator" > src/text/gb18030_tables.inc
