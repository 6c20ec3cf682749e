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

# A wrong call is told in German and opens no window (which would never end).
QT_QPA_PLATFORM=offscreen timeout 20 "$programm" --quatsch rest >"$tmp/aus" 2>"$tmp/err"; rc=$?
[ "$rc" -eq 2 ] || falsch "--quatsch endet mit $rc"
grep -q 'unbekannte Option „--quatsch“' "$tmp/err" || falsch "--quatsch: $(cat "$tmp/err")"
grep -q 'überzähliges Argument „rest“' "$tmp/err" || falsch "rest: $(cat "$tmp/err")"

ende
