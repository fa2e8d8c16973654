#!/usr/bin/env bash
# Installs what is missing, checks the format, builds, and runs every test under a
# virtual X server (Xvfb at 96 dpi with the openbox window manager) in a UTF-8
# locale; then the unit and GUI tests again built with AddressSanitizer and UBSan,
# then each fuzz target for a short while on its seed corpus.
#   ./test.sh           everything (what CI runs)
#   ./test.sh --quick   the unit, GUI and tool tests of the plain build only
set -euo pipefail
cd "$(dirname "$0")"
quick=false
case "${1:-}" in
  "") ;;
  --quick) quick=true ;;
  *) echo "Usage: ./test.sh [--quick]" >&2; exit 2 ;;
esac
. scripts/packages.sh
. scripts/virtual_display.sh
install_missing build test

# Every C++ file as .clang-format describes the project's style.
unformatted=$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep -c 'warning:' || true)
if [ "$unformatted" -ne 0 ]; then
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | head -n 20 >&2
  echo "$unformatted places are not formatted: run clang-format -i on the files above" >&2
  exit 1
fi

build=build/test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"

start_virtual_display

export LANG=C.UTF-8 LC_ALL=C.UTF-8
if $quick; then
  ctest --test-dir "$build" --output-on-failure -j 2 -L 'unit|gui|tools'
  exit 0
fi
ctest --test-dir "$build" --output-on-failure -j 2

# The same tests with the sanitizers; a finding fails the test that met it. The
# slow unwinder sees through the libraries built without frame pointers, which
# the suppressions need to match.
checked=build/asan
cmake -S . -B "$checked" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORV_SANITIZE=address,undefined \
  -DZORV_BUILD_BENCH=OFF
cmake --build "$checked" -j "$(nproc)" --target unit_tests gui_tests
ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 \
  LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$checked" -L 'unit|gui' --output-on-failure -j 2

# The fuzz targets, built with clang. Each starts from the committed seeds and
# adds what it finds to a corpus of its own in the build tree; a crash or a
# difference from the reference stops it and fails the run.
fuzz=build/fuzz
cmake -S . -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORV_FUZZ=ON -DZORV_BUILD_TESTS=OFF \
  -DZORV_BUILD_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build "$fuzz" -j "$(nproc)" --target text_file_fuzz word_list_fuzz
for target in text_file word_list; do
  mkdir -p "$fuzz/corpus/$target"
  log="$fuzz/$target.log"
  if ! "$fuzz/tests/fuzz/${target}_fuzz" -max_total_time=30 -print_final_stats=1 \
      -artifact_prefix="$fuzz/$target-" "$fuzz/corpus/$target" "tests/fuzz/corpus/$target" \
      >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz target $target failed; the input is in $fuzz/" >&2
    exit 1
  fi
  echo "fuzz $target: $(grep -m1 '^Done' "$log")"
done
