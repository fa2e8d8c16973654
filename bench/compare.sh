#!/usr/bin/env bash
# Whole-process comparison: zorv-check against grep looking for an absent word in
# the largest file of the default word list, in the same hyperfine run.
#   bench/compare.sh [BUILD_DIR]      (default: build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/require_release.sh "$@"
# zorv-check exits 1 for a word it did not find: that is the expected answer here.
hyperfine -N --warmup 20 --runs 300 -i \
  --export-markdown "$build/compare.md" \
  "$build/tools/zorv-check --dir $dir ZZZZZZZZZZZZZ" \
  "grep -Fxq ZZZZZZZZZZZZZ $dir/dicot3.txt"
