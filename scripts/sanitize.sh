#!/usr/bin/env bash
# Builds OrvoKonfig with the sanitizers and runs the tests under them (offscreen):
#   1. AddressSanitizer and UndefinedBehaviorSanitizer, every test (build-asan);
#   2. ThreadSanitizer with clang, the tests that run the bus thread and the poll beside it
#      (build-tsan).
# Exits non-zero on any failure or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/install-deps.sh
install_deps clang libclang-rt-14-dev

build_dir=build-asan
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVO_BUILD_TESTS=ON -DORVO_SANITIZE=ON
cmake --build "$build_dir"
(
  cd "$build_dir"
  export ASAN_OPTIONS=abort_on_error=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j "$(nproc)"
)

build_dir=build-tsan
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVO_BUILD_TESTS=ON -DORVO_TSAN=ON \
  -DCMAKE_CXX_COMPILER=clang++
cmake --build "$build_dir" --target instrumentguitests guitests failuresweeptests
(
  cd "$build_dir"
  # Qt is not instrumented: its allocations and frees happen under locks ThreadSanitizer
  # cannot see (its own thread pool, queued calls), so only our modules' calls are judged.
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900 -j "$(nproc)" \
    -R 'Poll|DuringATick|Sweep'
)
