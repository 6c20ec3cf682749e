#!/usr/bin/env bash
# cpack builds a .deb whose control data names what the program needs and
# whose files are those of an install, owned by root, unchanged but for the
# stripped program.
set -u
build=$1 version=$2
. "$(dirname "$0")/pruefung.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

(cd "$build" && cpack -G DEB -B "$tmp/cpack") >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; falsch "cpack"; ende; }
deb=$(ls "$tmp"/cpack/linearo_"$version"_*.deb 2>/dev/null)
[ -f "$deb" ] || { falsch "kein linearo_${version}_*.deb"; ende; }

feld() { dpkg-deb -f "$deb" "$1"; }
[ "$(feld Package)" = linearo ] || falsch "Package: $(feld Package)"
[ "$(feld Version)" = "$version" ] || falsch "Version: $(feld Version)"
[ "$(feld Architecture)" = "$(dpkg --print-architecture)" ] || falsch "Architecture: $(feld Architecture)"
[ -n "$(feld Maintainer)" ] || falsch "kein Maintainer"
[ "$(feld Description | head -n1)" = 'Übungsprogramm zu Geradengleichungen' ] || falsch "Description: $(feld Description)"
feld Description | sed -n 2p | grep -q '^ Linearo stellt' || falsch "lange Beschreibung: $(feld Description)"
for paket in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2 qt6-qpa-plugins; do
  feld Depends | tr ',' '\n' | sed 's/^ //; s/ .*//' | grep -qxF "$paket" || falsch "Depends ohne $paket: $(feld Depends)"
done

mkdir "$tmp/inst" "$tmp/deb"
DESTDIR=$tmp/inst cmake --install "$build" --prefix /usr >/dev/null 2>&1 || falsch "cmake --install"
dpkg-deb -x "$deb" "$tmp/deb" || falsch "dpkg-deb -x"
dateien() { (cd "$1" && find . ! -type d | LC_ALL=C sort); }
diff -u <(dateien "$tmp/inst") <(dateien "$tmp/deb") || falsch "andere Dateien im Paket als in der Installation"
diff -r -x linearo "$tmp/inst" "$tmp/deb" >/dev/null || falsch "Dateien im Paket weichen von der Installation ab"
"$tmp/deb/usr/bin/linearo" --version | grep -qx "Linearo $version" || falsch "linearo aus dem Paket"

fremd=$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')
[ -z "$fremd" ] || falsch "nicht root gehörig: $fremd"
rechte=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ && !(($6 == "./usr/bin/linearo" && $1 == "-rwxr-xr-x") || ($6 != "./usr/bin/linearo" && $1 == "-rw-r--r--"))')
[ -z "$rechte" ] || falsch "Rechte: $rechte"

ende
