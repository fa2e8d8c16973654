#!/usr/bin/env bash
# Whole-process comparison of many words checked at once: zorv-check reading
# 10,000 and 100,000 words from standard input against grep -Fxf with the same
# words over the three files, in one hyperfine run; then the peak memory of each.
#   bench/compare_batch.sh [BUILD_DIR]      (default: build/release)
# The words: every other one taken from the list itself (found), the rest the same
# words with their last letter changed (mostly not found), in a fixed order.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/require_release.sh "$@"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat "$dir/dicot1.txt" "$dir/dicot2.txt" "$dir/dicot3.txt" | LC_ALL=C grep -x '[A-Z]*' >"$work/plain"
for count in 10000 100000; do
  awk -v count="$count" -v total="$(wc -l <"$work/plain")" '
    BEGIN { step = int(total / count) } NR % step == 0 && n < count {
      n++; print (n % 2 ? $0 : substr($0, 1, length($0) - 1) "Q") }' "$work/plain" >"$work/words$count"
  echo "$(wc -l <"$work/words$count") words in words$count"
done
zorv="$build/tools/zorv-check --dir $dir"
files="$dir/dicot1.txt $dir/dicot2.txt $dir/dicot3.txt"
# Both exit 1 when a word is missing: the expected answer here.
hyperfine --warmup 5 --runs 30 -i --export-markdown "$build/compare_batch.md" \
  "$zorv ZZZZZZZZZZZZZ" \
  "grep -Fxq ZZZZZZZZZZZZZ $dir/dicot3.txt" \
  "$zorv <$work/words10000 >/dev/null" \
  "grep -Fxf $work/words10000 $files >/dev/null" \
  "$zorv <$work/words100000 >/dev/null" \
  "grep -Fxf $work/words100000 $files >/dev/null"
for count in 10000 100000; do
  /usr/bin/time -f "zorv-check, $count words: %M KiB" $zorv <"$work/words$count" >/dev/null || true
  /usr/bin/time -f "grep -Fxf, $count words: %M KiB" grep -Fxf "$work/words$count" $files >/dev/null || true
done
echo "the three files: $(cat $files | wc -c) bytes"
