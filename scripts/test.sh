#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# its own build folder, runs each fuzz target of fuzz/ for a fixed number of inputs (clang, in
# build-fuzz) and runs the whole test suite (GL tests in a virtual X display).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/install-deps.sh"
BUILD="$ROOT/build-test"
JOBS="$(nproc)"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCOINPUSHER_SANITIZE=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS"
# intercept_tls_get_addr=0: the sanitizer runtime of GCC 12 and clang 14 takes a dynamic TLS block that
# happens to sit at a certain page offset for an old glibc's header, reads a bogus range from before
# it and its leak checker's tracer then crashes at exit ("Tracer caught signal 11") after a test has
# passed. Static TLS and every thread's stack are still scanned.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Every fuzz target runs a fixed number of inputs, so a regression in the save loader, the table
# reader or the export block shows on each run (scripts/fuzz.sh SECONDS fuzzes for longer).
"$ROOT/scripts/fuzz.sh" --runs "${COINPUSHER_FUZZ_RUNS:-500}"
cd "$BUILD"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$JOBS" --timeout 600
