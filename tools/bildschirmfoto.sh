#!/usr/bin/env bash
# ./tools/bildschirmfoto.sh [bild.png]  photographs the real main window with
# its first exercise under a virtual X display (default docs/linearo.png, the
# picture in the README and the AppStream data). Set LINEARO_ANZEIGE to use
# another display number than 97.
set -euo pipefail
cd "$(dirname "$0")/.."
bild=$(realpath -m "${1:-docs/linearo.png}")

pakete=(xvfb x11-utils xdotool imagemagick fonts-liberation2)
fehlende=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || fehlende+=("$p")
done
if [ ${#fehlende[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${fehlende[@]}"
fi

build=build
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target linearo

export DISPLAY=:${LINEARO_ANZEIGE:-97}
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
programm=
trap '[ -n "$programm" ] && kill "$programm"; kill "$xvfb"' EXIT
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done

env -u QT_QPA_PLATFORM "$build/src/app/linearo" &
programm=$!
fenster=$(timeout 20 xdotool search --sync --onlyvisible --name '^Linearo$' | head -n1)
# No window manager here to maximize it as a desktop would: fill the screen.
xdotool windowmove --sync "$fenster" 0 0 windowsize --sync "$fenster" 100% 100%
sleep 1
# "Start" is the default button: Enter poses the first exercise.
xdotool windowfocus --sync "$fenster" key Return
sleep 1
mkdir -p "$(dirname "$bild")"
roh=$(mktemp --suffix=.png)
import -window "$fenster" "$roh"
# The widgets keep their places in a maximized window: cut off the empty rest
# right of and below them (the menu bar alone spans the whole width).
breite=$(convert "$roh" -crop +0+24 +repage -trim -format '%[fx:page.x+w+8]' info:)
hoehe=$(convert "$roh" -trim -format '%[fx:page.y+h+8]' info:)
convert "$roh" -crop "${breite}x${hoehe}+0+0" +repage "$bild"
rm -f "$roh"
echo "$bild"
