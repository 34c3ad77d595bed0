#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in their own build folder and runs each one on its seed corpus.
#   scripts/fuzz.sh [SECONDS]   fuzz each target for SECONDS seconds (default 60)
#   scripts/fuzz.sh --runs N    run each target for exactly N inputs (what the test command does)
# New inputs go to build-fuzz/corpus/<target>; a crash is kept as build-fuzz/artifacts/<target>-*.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LIMIT=(-max_total_time=60)
if [ "${1:-}" = "--runs" ]; then
  LIMIT=(-runs="${2:?--runs needs a number}")
elif [ -n "${1:-}" ]; then
  LIMIT=(-max_total_time="$1")
fi

"$ROOT/scripts/install-deps.sh"
BUILD="$ROOT/build-fuzz"
JOBS="$(nproc)"
TARGETS=(fuzz_save_loader fuzz_tables fuzz_export_block)
LAUNCHER=()
command -v ccache >/dev/null 2>&1 && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Light optimisation and line tables only: quick to build, fast enough to fuzz, readable stacks.
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz \
  -DCMAKE_CXX_FLAGS_FUZZ="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_FUZZ="-O1 -gline-tables-only" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCOINPUSHER_FUZZ=ON \
  -DCOINPUSHER_BUILD_TESTS=OFF -DCOINPUSHER_BUILD_BENCH=OFF "${LAUNCHER[@]}" >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target "${TARGETS[@]}"

# The tables' seeds are the shipped tables, each behind the byte that picks it: its index in the
# byte order of the names, as in TablesFuzzer.cpp.
TABLE_SEEDS="$BUILD/seeds/fuzz_tables"
mkdir -p "$TABLE_SEEDS"
index=0
for table in $(cd "$ROOT/assets/Data" && LC_ALL=C ls -1 -- *.csv); do
  table="$ROOT/assets/Data/$table"
  { printf "\\$(printf '%03o' "$index")"; cat "$table"; } >"$TABLE_SEEDS/$(basename "$table" .csv)"
  index=$((index + 1))
done

# The save loader writes and syncs files for every input: on a memory file system that costs nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ROOT/scripts/lsan.supp}"
mkdir -p "$BUILD/artifacts"
for target in "${TARGETS[@]}"; do
  corpus="$BUILD/corpus/$target"
  mkdir -p "$corpus"
  seeds=()
  for dir in "$ROOT/fuzz/corpus/$target" "$BUILD/seeds/$target"; do
    [ -d "$dir" ] && seeds+=("$dir")
  done
  echo "== $target ${LIMIT[*]}"
  "$BUILD/fuzz/$target" "${LIMIT[@]}" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$BUILD/artifacts/$target-" "$corpus" "${seeds[@]}" 2>"$BUILD/$target.log" || {
    tail -n 60 "$BUILD/$target.log" >&2
    echo "fuzz: $target failed; the input is in $BUILD/artifacts/" >&2
    exit 1
  }
  grep -E "^stat::number_of_executed_units|^Done" "$BUILD/$target.log" || true
done
echo "fuzz: ${#TARGETS[@]} passed, 0 failed"
