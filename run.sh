#!/usr/bin/env bash
# Installs what is missing, builds OrvoKonfig (Release) and starts it on the built-in
# instrument simulator.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/install-deps.sh
install_deps

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "OrvoKonfig needs a graphical display (none found in DISPLAY or WAYLAND_DISPLAY); on a machine without one, run it as: xvfb-run -a ./run.sh" >&2
  exit 1
fi

build_dir=build-release
fast_build_options
cmake -S . -B "$build_dir" -G Ninja "${FAST_BUILD_OPTIONS[@]}" -DCMAKE_BUILD_TYPE=Release -DORVO_BUILD_TESTS=OFF
cmake --build "$build_dir"
exec "$build_dir/src/OrvoKonfig" "$@"
