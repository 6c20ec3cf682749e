# Sourced by the benchmark scripts: installs valgrind when it is missing and
# builds the given target in build/ (RelWithDebInfo, as the numbers assume).
# Sets $build.
bauen() {
  if ! command -v valgrind >/dev/null; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends valgrind
  fi
  build=build
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" -j "$(nproc)" --target "$1" >/dev/null
}
