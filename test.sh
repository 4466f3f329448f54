#!/usr/bin/env bash
# Installs what is missing, builds OrvoKonfig with its tests and runs every test.
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/install-deps.sh
install_deps

build_dir=build-test
fast_build_options
cmake -S . -B "$build_dir" -G Ninja "${FAST_BUILD_OPTIONS[@]}" -DCMAKE_BUILD_TYPE=Debug -DORVO_BUILD_TESTS=ON
cmake --build "$build_dir"
cd "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 1200 -j "$(nproc)"
