# Shared by the package tests: count failures, report them, end with the count.
fehler=0
falsch() { echo "FEHLER: $*" >&2; fehler=$((fehler + 1)); }
ende() {
  if [ "$fehler" -eq 0 ]; then echo "alles in Ordnung"; else echo "$fehler Fehler" >&2; fi
  exit "$((fehler > 0))"
}
