#!/usr/bin/env bash
# An install into a DESTDIR holds exactly the listed files, and a desktop
# accepts them: the menu entry and the AppStream data pass their validators,
# the icons have their sizes, the man page formats without warnings.
set -u
build=$1 liste=$2 version=$3
. "$(dirname "$0")/pruefung.sh"
ziel=$(mktemp -d)
trap 'rm -rf "$ziel"' EXIT
id=de.linearo.Linearo
share=$ziel/usr/share

DESTDIR=$ziel cmake --install "$build" --prefix /usr >"$ziel.log" 2>&1 || falsch "cmake --install: $(cat "$ziel.log")"
rm -f "$ziel.log"
diff -u "$liste" <(cd "$ziel" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) || falsch "andere Dateien als erwartet"

desktop=$share/applications/$id.desktop
aus=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$aus" ] || falsch "desktop-file-validate: $aus"
eintrag() { grep -m1 "^$1=" "$desktop" | cut -d= -f2-; }
[ "$(eintrag Name)" = Linearo ] || falsch "Name=$(eintrag Name)"
eintrag Comment | grep -q 'Übungsprogramm zu Geradengleichungen' || falsch "Comment=$(eintrag Comment)"
[ "$(eintrag Categories)" = 'Education;Math;' ] || falsch "Categories=$(eintrag Categories)"
[ -x "$ziel/usr/bin/$(eintrag Exec)" ] || falsch "Exec=$(eintrag Exec) ist nicht installiert"
[ "$(eintrag Icon)" = "$id" ] || falsch "Icon=$(eintrag Icon)"

meta=$share/metainfo/$id.metainfo.xml
aus=$(appstreamcli validate --no-net "$meta" 2>&1) || falsch "appstreamcli validate: $aus"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" || falsch "launchable fehlt"
grep -q "<release version=\"$version\"" "$meta" || falsch "keine Version $version in den Metadaten"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$meta" || falsch "Lizenz in den Metadaten"
for tag in summary p; do
  grep -q "<$tag xml:lang=\"de\">" "$meta" || falsch "kein deutsches <$tag>"
done

# Width and height stand big-endian at bytes 16 to 23 of a PNG.
for g in 16 22 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${g}x${g}/apps/$id.png
  masse=$(od --endian=big -An -tu4 -j16 -N8 "$png" 2>/dev/null | xargs)
  [ "$masse" = "$g $g" ] || falsch "$png misst $masse"
done

# The German man page where Debian keeps German pages, an English one for
# every other language; both name the files, the environment and the exit codes.
for sprache in de:DATEIEN:UMGEBUNG:RÜCKGABEWERT en:FILES:ENVIRONMENT:'"EXIT STATUS"'; do
  IFS=: read -r kurz dateien umgebung rueckgabe <<<"$sprache"
  man=$share/man/man1/linearo.1.gz
  [ "$kurz" = de ] && man=$share/man/de/man1/linearo.1.gz
  warnungen=$(zcat "$man" | groff -k -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnungen" ] || falsch "groff ($kurz): $warnungen"
  zcat "$man" | grep -q "^\.TH LINEARO 1 .*Linearo $version" || falsch "Kopf der Handbuchseite ($kurz)"
  for abschnitt in "$dateien" "$umgebung" "$rueckgabe"; do
    zcat "$man" | grep -qxF ".SH $abschnitt" || falsch "Handbuchseite ($kurz) ohne $abschnitt"
  done
  # Every key of the system-wide settings file is explained.
  for schluessel in grund Aufgabentypen/angekreuzt Aufgabentypen/gesperrt Test/minuten Test/gesperrt \
                    Abgabe/ordner Abgabe/gesperrt; do
    zcat "$man" | grep -qxF ".B $schluessel" || falsch "Handbuchseite ($kurz) ohne Schlüssel $schluessel"
  done
  zcat "$man" | grep -q '/etc/xdg/linearo/linearo.conf' || falsch "Handbuchseite ($kurz) ohne Vorgabendatei"
done
zcat "$share/man/de/man1/linearo.1.gz" | grep -qxF '.SH BESCHREIBUNG' || falsch "deutsche Seite nicht deutsch"
zcat "$share/man/man1/linearo.1.gz" | grep -qxF '.SH DESCRIPTION' || falsch "englische Seite nicht englisch"

"$ziel/usr/bin/linearo" --version | grep -qx "Linearo $version" || falsch "installiertes linearo --version"

ende
