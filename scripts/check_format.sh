#!/usr/bin/env bash
# Fails when a source file does not follow .clang-format (the generated tables aside).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' | grep -v 'gb18030_tables' | xargs clang-format --dry-run --Werror
