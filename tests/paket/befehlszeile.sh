#!/usr/bin/env bash
# linearo --help and --version answer in German and end with 0, where there is
# no display and no Qt platform is chosen: no window may be needed for them.
set -u
programm=$1 version=$2
. "$(dirname "$0")/pruefung.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

ohneAnzeige() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$programm" "$@" >"$tmp/aus" 2>"$tmp/err"
}

for option in --help -h; do
  ohneAnzeige "$option"; rc=$?
  [ "$rc" -eq 0 ] || falsch "$option endet mit $rc"
  [ -s "$tmp/err" ] && falsch "$option schreibt auf stderr: $(cat "$tmp/err")"
  head -n1 "$tmp/aus" | grep -qx 'Aufruf: linearo \[Option\]' || falsch "$option: erste Zeile $(head -n1 "$tmp/aus")"
  grep -q 'Übungsprogramm zu Geradengleichungen' "$tmp/aus" || falsch "$option: keine Beschreibung"
  grep -qE '^  -h, --help +zeigt diese Hilfe' "$tmp/aus" || falsch "$option: --help fehlt"
  grep -qE '^  -v, --version +zeigt die Versionsnummer' "$tmp/aus" || falsch "$option: --version fehlt"
done

for option in --version -v; do
  ohneAnzeige "$option"; rc=$?
  [ "$rc" -eq 0 ] || falsch "$option endet mit $rc"
  [ -s "$tmp/err" ] && falsch "$option schreibt auf stderr: $(cat "$tmp/err")"
  printf 'Linearo %s\nÜbungsprogramm zu Geradengleichungen\n' "$version" | cmp -s - "$tmp/aus" \
    || falsch "$option gibt aus: $(cat "$tmp/aus")"
done

# A wrong call is told in German with exit 2, also where there is no display:
# every option is checked before Qt needs one. Each row: arguments, then the
# lines expected on stderr, separated by "|".
while IFS='#' read -r argumente erwartet; do
  read -ra args <<<"$argumente"
  ohneAnzeige "${args[@]}"; rc=$?
  [ "$rc" -eq 2 ] || falsch "$argumente endet mit $rc: $(cat "$tmp/err")"
  [ -s "$tmp/aus" ] && falsch "$argumente schreibt auf stdout: $(cat "$tmp/aus")"
  IFS='|' read -ra zeilen <<<"$erwartet"
  for z in "${zeilen[@]}" 'Hilfe gibt „linearo --help“.'; do
    grep -qxF "$z" "$tmp/err" || falsch "$argumente: »$z« fehlt in: $(cat "$tmp/err")"
  done
  grep -q 'QGuiApplication\|qt\.qpa\|Aborted' "$tmp/err" && falsch "$argumente: Qt meldet sich: $(cat "$tmp/err")"
done <<'TABELLE'
--quatsch rest#linearo: unbekannte Option „--quatsch“|linearo: überzähliges Argument „rest“
-x#linearo: unbekannte Option „-x“
-hv#linearo: unbekannte Option „-hv“
datei#linearo: überzähliges Argument „datei“
--platform#linearo: Option „--platform“ braucht einen Wert
-style=fusion --sync -- -v#linearo: überzähliges Argument „-v“
--quatsch=1 -platform offscreen#linearo: unbekannte Option „--quatsch“
TABELLE

# Help wins over a wrong option, as the help is what the caller needs.
ohneAnzeige --quatsch -h; rc=$?
[ "$rc" -eq 0 ] && grep -q '^Aufruf: linearo' "$tmp/aus" || falsch "--quatsch -h endet mit $rc"

# Qt's own options pass the check; without a display the program then says
# so in German (exit 1) instead of Qt's abort.
ohneAnzeige -style fusion -reverse; rc=$?
[ "$rc" -eq 1 ] || falsch "ohne Anzeige endet mit $rc: $(cat "$tmp/err")"
grep -q '^linearo: keine grafische Anzeige gefunden' "$tmp/err" || falsch "ohne Anzeige: $(cat "$tmp/err")"

# DISPLAY naming a display where no X server runs: the same, not Qt's abort
# (134) with its English text. The first free number from 99 on.
frei=99
while [ -e "/tmp/.X11-unix/X$frei" ] || [ -e "/tmp/.X$frei-lock" ]; do frei=$((frei + 1)); done
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$frei" timeout 20 "$programm" >"$tmp/aus" 2>"$tmp/err"; rc=$?
[ "$rc" -eq 1 ] || falsch "DISPLAY=:$frei endet mit $rc: $(cat "$tmp/err")"
grep -qx "linearo: die grafische Anzeige „:$frei“ ist nicht erreichbar. Linearo braucht eine Bildschirmsitzung." "$tmp/err" \
  || falsch "DISPLAY=:$frei: $(cat "$tmp/err")"
grep -q 'qt\.qpa\|Qt platform\|Aborted' "$tmp/err" && falsch "DISPLAY=:$frei: Qt meldet sich: $(cat "$tmp/err")"
[ -s "$tmp/aus" ] && falsch "DISPLAY=:$frei schreibt auf stdout: $(cat "$tmp/aus")"

ende
