# Sourced by run.sh and test.sh: installs the Debian packages the build needs, running
# apt-get update first only when something is missing. Extra packages may be named.
install_deps() {
  # Qt Charts needs the OpenGL development files, which qt6-base-dev only recommends.
  # python3-markdown makes the user guide's HTML, groff-base renders the man pages in a test.
  local packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-charts-dev
                  libqt6opengl6-dev qt6-svg-dev libgtest-dev libbenchmark-dev libgl1-mesa-dev
                  xvfb xauth ccache
                  qt6-translations-l10n python3-markdown groff-base "$@")
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}. Install them as root (apt-get install ${missing[*]})." >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Build options that only make the build faster, into FAST_BUILD_OPTIONS: the compiler
# cache (paths relative to the source tree, so that a clone in another folder reuses it; the
# sloppiness lets it cache files built on precompiled headers) and lld where it is
# installed. Called in the shell that builds, for the export to hold there.
fast_build_options() {
  FAST_BUILD_OPTIONS=()
  if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    FAST_BUILD_OPTIONS+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  if command -v ld.lld >/dev/null; then
    FAST_BUILD_OPTIONS+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld)
  fi
}
