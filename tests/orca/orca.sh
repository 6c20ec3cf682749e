#!/usr/bin/env bash
# What a blind student hears: Linearo under the real screen reader (Orca with
# speech-dispatcher) on a virtual display, driven by keys alone. The
# assertions read Orca's SPEECH OUTPUT lines and the texts that reach the
# speech output after speech-dispatcher's own symbol processing.
#   tests/orca/orca.sh [path/to/orca_lauf]     (default build/tests/orca/orca_lauf)
set -uo pipefail
hier=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != "--innen" ]; then
  programm=$(realpath "${1:-$hier/../../build/tests/orca/orca_lauf}")
  fehlt=()
  for b in Xvfb xdotool dbus-run-session orca speech-dispatcher localedef \
           /usr/libexec/at-spi-bus-launcher /usr/lib/speech-dispatcher-modules/sd_generic; do
    command -v "$b" >/dev/null || fehlt+=("$b")
  done
  /usr/bin/python3 -c 'import pyatspi, speechd' 2>/dev/null || fehlt+=(python3-pyatspi/python3-speechd)
  if [ ${#fehlt[@]} -gt 0 ]; then
    echo "orca.sh: SKIPPED, missing: ${fehlt[*]} (Debian: orca speech-dispatcher xvfb xdotool at-spi2-core dbus locales)"
    exit 0
  fi
  [ -x "$programm" ] || { echo "orca.sh: $programm not built" >&2; exit 1; }
  arbeit=$(mktemp -d /tmp/linearo-orca.XXXXXX)
  export ARBEIT=$arbeit PROGRAMM=$programm
  timeout -k 10 300 dbus-run-session -- "$0" --innen
  rc=$?
  if [ $rc -ne 0 ]; then
    echo "orca.sh: FAILED (rc $rc); logs in $arbeit" >&2
    exit 1
  fi
  rm -rf "$arbeit"
  exit 0
fi

# Inside a private D-Bus session from here on.
cd "$ARBEIT"
pids=()
aufraeumen() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; }
trap aufraeumen EXIT

mkdir -p home rt locale sd/modules
chmod 700 rt
export HOME=$ARBEIT/home XDG_RUNTIME_DIR=$ARBEIT/rt XDG_CONFIG_HOME=$ARBEIT/home/.config \
       XDG_DATA_HOME=$ARBEIT/home/.local/share XDG_CACHE_HOME=$ARBEIT/home/.cache
# Orca and the symbol names in German, without touching the machine's locales.
if localedef -i de_DE -f UTF-8 locale/de_DE.UTF-8 2>/dev/null; then
  export LOCPATH=$ARBEIT/locale
  export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de 2>/dev/null
else
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
fi

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>display 2>xvfb.log &
pids+=($!)
for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
[ -s display ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$(cat display)

/usr/libexec/at-spi-bus-launcher --launch-immediately >atspi.log 2>&1 &
pids+=($!)

# speech-dispatcher with an output that only writes down what it would say
cat >sd/speechd.conf <<KONF
LogLevel 5
LogDir "$ARBEIT"
AudioOutputMethod "libao"
DefaultModule mitschrift
DefaultLanguage "de"
AddModule "mitschrift" "sd_generic" "mitschrift.conf"
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
KONF
cat >sd/modules/mitschrift.conf <<KONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$ARBEIT/gesprochen.txt"
GenericLanguage "de" "de" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "de" "MALE1" "de"
AddVoice "en" "MALE1" "en"
KONF
: >gesprochen.txt
echo default_driver=null >"$HOME/.libao"   # silence: the module must open some audio output
speech-dispatcher -s -t 0 -c unix_socket -S "$ARBEIT/sd.sock" -C "$ARBEIT/sd" >sd.out 2>&1 &
pids+=($!)
export SPEECHD_ADDRESS=unix_socket:$ARBEIT/sd.sock

orca --replace --debug-file="$ARBEIT/orca.log" >orca.out 2>&1 &
pids+=($!)
# Qt looks whether assistive technology listens only when it starts.
warte() {   # warte <seconds> <what> <command...>: polls the command
  local bis=$((SECONDS + $1)) was=$2; shift 2
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $bis ] || { echo "timed out waiting for $was"; exit 1; }
    sleep 0.2
  done
}
warte 60 "Orca" grep -aq "EVENT MANAGER: Activated" orca.log
mkfifo eingabe
"$PROGRAMM" <eingabe >programm.log 2>&1 &
pids+=($!)
exec 4>eingabe
sleep 5
xdotool search --name Linearo
