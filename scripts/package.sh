#!/usr/bin/env bash
# Builds the Debian package of OrvoKonfig (Release) with CPack: build-release/orvokonfig_*.deb,
# with the dependencies dpkg-shlibdeps finds. Installs the packaging tools it needs first.
# Install it with: apt install ./build-release/orvokonfig_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/install-deps.sh
# dpkg-shlibdeps (dpkg-dev) and file find the libraries' packages; appstreamcli checks the
# metainfo; groff-base and man-db let the package test read the man pages.
install_deps dpkg-dev file appstream man-db

# The date in the man pages: that of the last commit, so a rebuild gives the same pages.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || date +%s)
export SOURCE_DATE_EPOCH

# run.sh builds the same Release tree, so a package after a run compiles nothing twice.
build_dir=build-release
fast_build_options
cmake -S . -B "$build_dir" -G Ninja "${FAST_BUILD_OPTIONS[@]}" -DCMAKE_BUILD_TYPE=Release -DORVO_BUILD_TESTS=OFF
cmake --build "$build_dir"
appstreamcli validate --no-net "$build_dir/src/com.meridax.orvokonfig.metainfo.xml"
rm -f "$build_dir"/orvokonfig_*.deb
(cd "$build_dir" && cpack -G DEB)
ls "$build_dir"/orvokonfig_*.deb
