#!/usr/bin/env bash
# Builds bench_aufgaben, runs it under callgrind and prints the instructions
# per action: the median over the seeds of each row, beside the count before
# the fast renderer (bench/vorher.txt).
set -euo pipefail
cd "$(dirname "$0")/.."

. bench/bauen.sh
bauen bench_aufgaben

aus=$(mktemp)
trap 'rm -f "$aus"' EXIT
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$build/bench/bench_aufgaben" -callgrind "$@" >"$aus" 2>&1 || {
  cat "$aus" >&2
  exit 1
}

# RESULT : BenchAufgaben::weiter():"Typ 1/3":
#      4,012,345 instruction reads per iteration (total: ...)
awk -v vorher=bench/vorher.txt '
  BEGIN { while ((getline z < vorher) > 0) { split(z, f, "\t"); alt[f[1]] = f[2] } }
  /^RESULT : / {
    if (match($0, /"[^"]*"/)) { name = substr($0, RSTART + 1, RLENGTH - 2); sub(/\/[0-9]+$/, "", name) }
    next
  }
  name != "" && /instruction reads per iteration/ {
    w = $1; gsub(/,/, "", w)
    if (!(name in n)) reihe[++reihen] = name
    werte[name, ++n[name]] = w + 0
    name = ""
  }
  END {
    printf "| %-20s | %12s | %12s |\n", "action (median)", "before", "now"
    printf "|%s|%s|%s|\n", "----------------------", "-------------:", "-------------:"
    for (r = 1; r <= reihen; ++r) {
      k = reihe[r]; m = n[k]
      for (i = 1; i <= m; ++i) a[i] = werte[k, i]
      for (i = 2; i <= m; ++i) { v = a[i]; j = i - 1; while (j >= 1 && a[j] > v) { a[j + 1] = a[j]; --j } a[j + 1] = v }
      med = (m % 2) ? a[(m + 1) / 2] : int((a[m / 2] + a[m / 2 + 1]) / 2)
      printf "| %-20s | %12s | %12d |\n", k, (k in alt) ? alt[k] : "-", med
    }
  }' "$aus"
