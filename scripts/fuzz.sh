#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for SECONDS (default
# 600) from its seed corpus in fuzz/corpus/<target>/. New inputs go to build-fuzz/corpus/,
# crashes to build-fuzz/crashes/; exits non-zero when a target fails.
#   scripts/fuzz.sh [SECONDS] [TARGET ...]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/install-deps.sh
install_deps clang libclang-rt-14-dev

seconds=${1:-600}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(busdescription_fuzz numbertext_fuzz loggeridfile_fuzz curvefile_fuzz
           moisturecurvefile_fuzz pressurefile_fuzz backupfile_fuzz)
fi

build_dir=build-fuzz
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVO_BUILD_FUZZ=ON \
  -DORVO_BUILD_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++
cmake --build "$build_dir" --target "${targets[@]}"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
failed=()
for t in "${targets[@]}"; do
  work="$build_dir/corpus/$t"
  crashes="$build_dir/crashes/$t/"
  mkdir -p "$work" "$crashes"
  echo "== $t: ${seconds} s"
  # -rss_limit_mb and -malloc_limit_mb catch unbounded allocation, -timeout a hang.
  if ! "$build_dir/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -malloc_limit_mb=512 -max_len=65536 -print_final_stats=1 \
       -artifact_prefix="$crashes" "$work" "fuzz/corpus/$t"; then
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "Failed: ${failed[*]} (inputs in $build_dir/crashes/)" >&2
  exit 1
fi
echo "All targets ran clean for ${seconds} s each."
