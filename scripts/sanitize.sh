#!/usr/bin/env bash
# Builds OrvoKonfig with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
# under them (offscreen). Exits non-zero on any failure or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/install-deps.sh
install_deps

build_dir=build-asan
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVO_BUILD_TESTS=ON -DORVO_SANITIZE=ON
cmake --build "$build_dir"
cd "$build_dir"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j "$(nproc)"
