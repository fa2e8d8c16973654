# Checks that the Release build and hyperfine are there for a comparison script,
# and sets `build` and `dir` (its word list). Sourced:  . bench/require_release.sh "$@"
build=${1:-build/release}
dir="$build/dictionary"
[ -x "$build/tools/zorv-check" ] && [ -f "$dir/dicot3.txt" ] || {
  echo "build first: cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release && cmake --build $build" >&2
  exit 2
}
command -v hyperfine >/dev/null || { echo "hyperfine is missing: apt-get install hyperfine" >&2; exit 2; }
export LC_ALL=C.UTF-8
