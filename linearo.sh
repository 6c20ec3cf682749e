#!/usr/bin/env bash
# ./linearo.sh run   installs what is missing, builds and starts Linearo
# ./linearo.sh test  installs what is missing, builds and runs every test
# ./linearo.sh paket installs what is missing, builds and makes the .deb in build-paket/
set -euo pipefail
cd "$(dirname "$0")"

pakete=(g++ cmake make qt6-base-dev qt6-base-private-dev libqt6sql6-sqlite fonts-liberation2 fontconfig)
# the icons, the .deb and the checks of both
pakete+=(librsvg2-bin dpkg-dev desktop-file-utils appstream groff-base)
# the screen-reader check (tests/orca/orca.sh)
pakete+=(orca speech-dispatcher xvfb xdotool at-spi2-core dbus locales)
# Qt's German dialogs; lintian for the package test
pakete+=(qt6-translations-l10n lintian)
# reading the worksheets' PDFs back in their tests
pakete+=(poppler-utils)

fehlende=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || fehlende+=("$p")
done
if [ ${#fehlende[@]} -gt 0 ]; then
  echo "Installiere: ${fehlende[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${fehlende[@]}"
fi

build=build
case "${1:-run}" in
  run|test) ;;
  paket) exec paket/bauen.sh build-paket ;;
  *)    echo "usage: $0 [run|test|paket]" >&2; exit 2 ;;
esac
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$(nproc)"

case "${1:-run}" in
  run)  exec "$build/src/app/linearo" ;;
  test) cd "$build" && exec ctest --output-on-failure -j "$(nproc)" ;;
esac
