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
  # Orca runs once per user; a running one may be someone's own screen reader.
  if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "orca.sh: SKIPPED, another Orca of this user is running; it is left alone"
    exit 0
  fi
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
if ! localedef -i de_DE -f UTF-8 locale/de_DE.UTF-8 2>/dev/null; then
  echo "orca.sh: SKIPPED, no German locale can be made (Debian: locales)"
  exit 0
fi
export LOCPATH=$ARBEIT/locale
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de 2>/dev/null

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

# Orca writes its debug log in blocks; the check reads it line by line as it comes.
mkdir -p "$XDG_DATA_HOME/orca"
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'PY'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
PY
# No --replace: that would SIGKILL every other Orca of this user, a real
# screen reader on the desktop included.
orca --debug-file="$ARBEIT/orca.log" >orca.out 2>&1 &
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
exec 4>eingabe   # a line "zeit" here ends the test's time

fehler=0
gesagt() { grep -a "SPEECH OUTPUT: '" orca.log | sed "s/^.*SPEECH OUTPUT: '//; s/'{.*\$//; s/' *\$//"; }
marke=0
setze() { marke=$(gesagt | wc -l); }
# hoere <text> [seconds]: Orca says text (a fixed string) after the last mark
hoere() {
  local bis=$((SECONDS + ${2:-30}))
  until gesagt | tail -n +$((marke + 1)) | grep -qF -- "$1"; do
    if [ $SECONDS -ge $bis ]; then
      echo "NOT HEARD: $1"
      echo "--- heard since the last step:"; gesagt | tail -n +$((marke + 1)) | tail -n 15
      fehler=1
      return 1
    fi
    sleep 0.2
  done
  echo "heard: $1"
}
taste() { setze; xdotool key --clearmodifiers "$@"; }
tippe() { xdotool type --delay 40 "$1"; }

warte 30 "the window" xdotool search --onlyvisible --name '^Linearo$'
fenster=$(xdotool search --onlyvisible --name '^Linearo$' | head -n 1)
setze
xdotool windowfocus --sync "$fenster"
hoere "Linearo" 90   # Orca takes a while to learn a new program

# the selection dialog gives the focus back (without a window manager the
# main window is brought back to the front by hand)
taste alt+a;   hoere "Aufgabentypen und Schwierigkeit Dialog"
taste Escape
sleep 1
xdotool windowfocus --sync "$fenster"
hoere "Start Druckknopf"

# a typed answer, wrong: verdict, correct answer, the mistake and score unprompted
taste Return;  hoere "Wie lautet die Gleichung der dargestellten Geraden"
tippe "y=3/4x-4"
taste Return;  hoere "falsch! Richtig wäre, y gleich minus 3 Viertel x minus 4. Die Steigung hat das falsche Vorzeichen. Punktestand, 0 von 1 richtig."
# "weiter" with the focus staying in the answer field
taste Return;  hoere "Das Bild zeigt, Koordinatensystem, x-Achse von minus 6 bis 6"
               hoere "Grüne Gerade durch Punkt minus 4, minus 4 und Punkt minus 2, minus 1."
tippe "y=3/2x+2"
taste Return;  hoere "stimmt! Punktestand, 1 von 2 richtig."

# a drawing by keys: the hint, the ring's moves, the wrong line
taste Return;  hoere "Gegeben ist die Gerade mit y gleich 2 x plus 1."
taste Return;  hoere "Du hast keine Gerade gezeichnet."
taste Down;    hoere "Punkt 0, minus 1."
taste space;   hoere "Punkt 0, minus 1, markiert."
taste Up Up;   hoere "Punkt 0, 1."
taste space;   hoere "Punkt 0, 1, markiert."
taste Return;  hoere "falsch! siehe grüne Gerade, y gleich 2 x plus 1. Punktestand, 1 von 3 richtig."
taste Return;  hoere "Wie lautet die Gleichung der dargestellten Geraden"

# the end of the time, told once, and the review closed by Escape
setze
echo zeit >&4
hoere "Die Zeit ist abgelaufen."
sleep 2
mal=$(gesagt | tail -n +$((marke + 1)) | grep -cF "Die Zeit ist abgelaufen.")
[ "$mal" -eq 1 ] || { echo "\"Die Zeit ist abgelaufen.\" heard $mal times"; fehler=1; }
echo "review open"
warte 10 "the review" xdotool search --onlyvisible --name '^Auswertung$'
xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Auswertung$' | head -n 1)"
taste Escape
warte 10 "the review to close" bash -c "! xdotool search --onlyvisible --name '^Auswertung\$'"
echo "review closed by Escape"

# practice: why the exercise was chosen, before the exercise
xdotool windowfocus --sync "$fenster"
taste alt+b;   hoere "Start Druckknopf"
taste Return;  hoere "Übung, "

# what reached the speech output after speech-dispatcher's symbol processing
for text in "minus 3 Viertel x minus 4" "Punkt minus 4, minus 4"; do
  grep -qF -- "$text" gesprochen.txt || { echo "not in the speech output: $text"; fehler=1; }
done
if grep -E "Richtig wäre|Punkt .*, " gesprochen.txt | grep -qE "Strich|Klammer|Bindestrich"; then
  echo "signs named in the speech output:"; grep -E "Strich|Klammer" gesprochen.txt | head -5
  fehler=1
fi
[ $fehler -eq 0 ] && echo "orca.sh: all heard"
exit $fehler
