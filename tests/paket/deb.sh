#!/usr/bin/env bash
# The .deb as an administrator gets it: built twice from the same commit in
# two folders with the same bytes; control data that names everything the
# program loads at run time; hardened; a copyright file and a changelog; its
# files those of an install, owned by root; lintian without errors or
# warnings (where lintian is installed).
set -u
quelle=$1 build=$2 version=$3 revision=$4 starter=${5:-}
. "$(dirname "$0")/pruefung.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
paket=${version}-${revision}

bauen() {
  local ziel=$1
  optionen=()
  [ -n "$starter" ] && optionen+=("-DCMAKE_CXX_COMPILER_LAUNCHER=$starter")
  "$quelle/paket/bauen.sh" "$ziel" "${optionen[@]}" >"$tmp/bau.log" 2>&1 || { cat "$tmp/bau.log"; return 1; }
}
# Two folders, so a build path in the program would show. They stay in the
# build folder: a later run only builds what changed.
a=$build/paket-a b=$build/paket-b
rm -f "$a"/*.deb "$b"/*.deb
bauen "$a" || { falsch "erster Bau"; ende; }
sleep 1   # a time stamp of the build would now differ
bauen "$b" || { falsch "zweiter Bau"; ende; }
deb=$(ls "$a"/linearo_"$paket"_*.deb 2>/dev/null)
[ -f "$deb" ] || { falsch "kein linearo_${paket}_*.deb: $(ls "$a")"; ende; }
cmp -s "$deb" "$b/${deb##*/}" || falsch "zwei Bauten geben verschiedene ${deb##*/}"

feld() { dpkg-deb -f "$deb" "$1"; }
[ "$(feld Package)" = linearo ] || falsch "Package: $(feld Package)"
[ "$(feld Version)" = "$paket" ] || falsch "Version: $(feld Version)"
[ "$(feld Architecture)" = "$(dpkg --print-architecture)" ] || falsch "Architecture: $(feld Architecture)"
feld Maintainer | grep -qE '^[^<]+ <[^@> ]+@[^@> ]+\.[a-z]+>$' || falsch "Maintainer ohne Adresse: $(feld Maintainer)"
[ "$(feld Description | head -n1)" = 'Übungsprogramm zu Geradengleichungen' ] || falsch "Description: $(feld Description)"
feld Description | sed -n 2p | grep -q '^ Linearo stellt' || falsch "lange Beschreibung: $(feld Description)"
# Linked libraries, then what is loaded at run time: fonts, the display
# plugins, Qt's SQLite driver (no test is saved without it), Qt's German texts.
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 \
         fonts-liberation2 qt6-qpa-plugins libqt6sql6-sqlite qt6-translations-l10n; do
  feld Depends | tr ',' '\n' | sed 's/^ //; s/ .*//' | grep -qxF "$p" || falsch "Depends ohne $p: $(feld Depends)"
done

mkdir "$tmp/inst" "$tmp/deb"
DESTDIR=$tmp/inst cmake --install "$build" --prefix /usr >/dev/null 2>&1 || falsch "cmake --install"
dpkg-deb -x "$deb" "$tmp/deb" || falsch "dpkg-deb -x"
dateien() { (cd "$1" && find . ! -type d | LC_ALL=C sort); }
diff -u <(dateien "$tmp/inst") <(dateien "$tmp/deb") || falsch "andere Dateien im Paket als in der Installation"
diff -r -x linearo "$tmp/inst" "$tmp/deb" >/dev/null || falsch "Dateien im Paket weichen von der Installation ab"
programm=$tmp/deb/usr/bin/linearo
"$programm" --version | grep -qx "Linearo $version" || falsch "linearo aus dem Paket"

doc=$tmp/deb/usr/share/doc/linearo
head -n1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || falsch "copyright nicht im Format DEP-5"
grep -qx 'License: GPL-3.0-or-later' "$doc/copyright" || falsch "copyright ohne GPL-3.0-or-later"
grep -q '/usr/share/common-licenses/GPL-3' "$doc/copyright" || falsch "copyright verweist nicht auf GPL-3"
kopf=$(zcat "$doc/changelog.Debian.gz" | head -n1)
[ "$kopf" = "linearo ($paket) unstable; urgency=medium" ] || falsch "changelog beginnt mit: $kopf"
zcat "$doc/changelog.Debian.gz" | grep -q "^ -- $(feld Maintainer)  " || falsch "changelog ohne Maintainer"

# Debian's hardening: position independent, read-only relocations bound at
# start, stack protector, fortified functions.
kopf=$(readelf -h "$programm")
grep -q 'Type: *DYN' <<<"$kopf" || falsch "nicht PIE"
readelf -lW "$programm" | grep -q GNU_RELRO || falsch "ohne RELRO"
readelf -dW "$programm" | grep -qE 'FLAGS.*(BIND_NOW| NOW)' || falsch "ohne BIND_NOW"
readelf -sW --dyn-syms "$programm" | grep -q '__stack_chk_fail' || falsch "ohne Stack-Schutz"
readelf -sW --dyn-syms "$programm" | grep -v __stack_chk_fail | grep -q '__[a-z]*_chk@' \
  || falsch "ohne geschützte Funktionen (_FORTIFY_SOURCE)"

fremd=$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')
[ -z "$fremd" ] || falsch "nicht root gehörig: $fremd"
rechte=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ && !(($6 == "./usr/bin/linearo" && $1 == "-rwxr-xr-x") || ($6 != "./usr/bin/linearo" && $1 == "-rw-r--r--"))')
[ -z "$rechte" ] || falsch "Rechte: $rechte"

if command -v lintian >/dev/null; then
  lintian --pedantic --info --tag-display-limit 0 "$deb" >"$tmp/lintian" 2>&1
  grep -E '^(E|W): ' "$tmp/lintian" && falsch "lintian: $(grep -cE '^(E|W): ' "$tmp/lintian") Fehler und Warnungen"
else
  echo "lintian fehlt: ./linearo.sh paket installiert es" >&2
fi

ende
