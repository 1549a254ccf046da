#!/usr/bin/env bash
# The whole test suite built with clang, AddressSanitizer and UndefinedBehaviorSanitizer in its own
# build folder, then every fuzz target of tests/fuzz run from its corpus for a short while.
# The first report stops the program that made it, and any report fails this script.
#
#   scripts/sanitize.sh              build-asan/, 60 s per fuzz target
#   FUZZ_SECONDS=300 scripts/sanitize.sh
#   SANITIZE_BUILD_DIR=/tmp/asan scripts/sanitize.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SANITIZE_BUILD_DIR:-$here/build-asan}"
seconds="${FUZZ_SECONDS:-60}"
jobs="$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"

# One build serves both: the fuzzing option also sanitizes every library and test program.
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELTORA_FUZZ=ON >/dev/null
fi
cmake --build "$build" -- -j"$jobs"

echo "== test suite under the sanitizers"
# The installed thumbnailer caps its address space, which no sanitized program can start under
# (the shadow memory alone reserves terabytes of it); the normal run covers that test, and the
# package, which is made from the normal build.
(cd "$build" && ctest --output-on-failure -j"$jobs" -E '^Installed\.Thumbnailer|^Package\.')

# Every target in tests/fuzz, found by name, so a new one runs without touching this script.
# New inputs go to a scratch corpus in the build folder; the tree's corpus is only read.
run_target() {
  local name="$1" scratch="$build/fuzz-corpus/$1" log="$build/fuzz-logs/$1.log"
  mkdir -p "$scratch" "$build/fuzz-logs" "$build/fuzz-artifacts"
  if "$build/tests/$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
      -artifact_prefix="$build/fuzz-artifacts/$name-" "$scratch" "$here/tests/fuzz/corpus/$name" >"$log" 2>&1; then
    echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs, no report"
  else
    echo "$name: FAILED"
    tail -n 60 "$log"
    return 1
  fi
}
export -f run_target
export build here seconds

echo "== fuzz targets, ${seconds} s each, ${jobs} at a time"
targets=()
for src in "$here"/tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target "$1"' _ {}
