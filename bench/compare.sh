#!/usr/bin/env bash
# Whole-process comparison: zorv-check against grep looking for an absent word in
# the largest file of the default word list, and the start-up alone of each
# (--version, grep -V): the CPU time of each process (perf stat's task-clock:
# user and system time, whatever else the machine runs), in interleaved rounds
# so that a change in the load falls on both sides alike; then the wall-clock
# time of the word search in one hyperfine session.
#   bench/compare.sh [BUILD_DIR]      (default: build/release)
#   ROUNDS=N bench/compare.sh ...     (default: 300 rounds after 20 warm-up rounds)
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/require_release.sh "$@"
command -v perf >/dev/null || { echo "perf is missing: apt-get install linux-perf" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
word=ZZZZZZZZZZZZZ
commands=(
  "$build/tools/zorv-check --dir $dir $word"
  "grep -Fxq $word $dir/dicot3.txt"
  "$build/tools/zorv-check --version"
  "grep -V"
)
warmup=20
rounds=${ROUNDS:-300}
for ((round = 0; round < warmup + rounds; round++)); do
  for i in "${!commands[@]}"; do
    # zorv-check and grep exit 1 for a word they did not find: the expected answer.
    perf stat -x, -e task-clock -o "$work/stat" -- ${commands[$i]} >/dev/null || true
    ((round < warmup)) || awk -F, -v i="$i" '$3 == "task-clock" { print i, $1 }' "$work/stat" \
      >>"$work/cpu"
  done
done
echo "CPU time (task-clock) in ms over $rounds interleaved rounds: median (mean)"
echo "| command | CPU time | against grep |"
echo "| --- | --- | --- |"
for i in "${!commands[@]}"; do
  awk -v i="$i" '$1 == i { print $2 }' "$work/cpu" | sort -n >"$work/cpu$i"
done
for i in "${!commands[@]}"; do
  # Each zorv-check command is followed by the grep it is measured against.
  awk -v name="${commands[$i]}" -v zorv=$((i % 2 == 0)) '
    FNR == 1 { file++ }
    { t[file, FNR] = $1; n[file] = FNR; sum[file] += $1 }
    END {
      for (f = 1; f <= file; f++)
        median[f] = n[f] % 2 ? t[f, (n[f] + 1) / 2] : (t[f, n[f] / 2] + t[f, n[f] / 2 + 1]) / 2
      printf "| `%s` | %.2f (%.2f) | %s |\n", name, median[1], sum[1] / n[1],
        zorv ? sprintf("%.2f", median[1] / median[2]) : "1"
    }' "$work/cpu$i" "$work/cpu$((i % 2 == 0 ? i + 1 : i))"
done
echo
hyperfine -N --warmup 20 --runs 300 -i \
  --export-markdown "$build/compare.md" \
  "${commands[0]}" "${commands[1]}"
