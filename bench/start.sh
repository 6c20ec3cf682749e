#!/usr/bin/env bash
# Start-up to the first paint, offscreen (QT_QPA_PLATFORM may name another
# platform): the program against a bare Qt Widgets window of the same size,
# and against that window with one line of text, which starts Qt's font
# system as the program must. Prints the instructions under callgrind and the
# peak resident memory (median of five runs each), with ratio and difference.
set -euo pipefail
cd "$(dirname "$0")/.."

. bench/bauen.sh
bauen bench_start
prog="$build/bench/bench_start"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# the history file goes to a home of its own, not the user's
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/.local/share" XDG_CONFIG_HOME="$tmp/home/.config"
export XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

read -r _ breite hoehe < <("$prog" linearo | grep '^groesse')

zaehle() {   # instructions of one run under callgrind (its last report is the program's own)
  valgrind --tool=callgrind --callgrind-out-file="$tmp/cg.%p" "$@" 2>&1 >/dev/null |
    awk '/Collected :/ { n = $NF } END { print n }'
}
speicher() { "$@" | awk '/^maxrss_kib/ { print $2 }'; }

for i in 1 2 3 4 5; do
  for art in linearo leer text; do
    groesse=""
    [ "$art" = linearo ] || groesse="$breite $hoehe"
    # shellcheck disable=SC2086
    zaehle "$prog" $art $groesse >>"$tmp/ir_$art"
    # shellcheck disable=SC2086
    speicher "$prog" $art $groesse >>"$tmp/rss_$art"
  done
done

awk -v w="$breite" -v h="$hoehe" -v platt="$QT_QPA_PLATFORM" \
    -v il="$(median <"$tmp/ir_linearo")" -v ib="$(median <"$tmp/ir_leer")" -v it="$(median <"$tmp/ir_text")" \
    -v rl="$(median <"$tmp/rss_linearo")" -v rb="$(median <"$tmp/rss_leer")" -v rt="$(median <"$tmp/rss_text")" 'BEGIN {
  printf "window %d x %d, %s, median of 5 runs\n\n", w, h, platt
  printf "| start-up to first paint |  instructions | Linearo is | peak memory | Linearo is |\n"
  printf "|-------------------------|--------------:|-----------:|------------:|-----------:|\n"
  printf "| Linearo                 | %13d |            | %7.1f MiB |            |\n", il, rl / 1024
  printf "| bare window             | %13d | %8.2f x | %7.1f MiB | %+6.1f MiB |\n", ib, il / ib, rb / 1024, (rl - rb) / 1024
  printf "| bare window with a text | %13d | %8.2f x | %7.1f MiB | %+6.1f MiB |\n", it, il / it, rt / 1024, (rl - rt) / 1024
}'
