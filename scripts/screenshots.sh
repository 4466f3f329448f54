#!/usr/bin/env bash
# Takes the user guide's pictures anew: starts OrvoKonfig under Xvfb on the demo bus, with a
# home and settings of its own (English, COM2), opens the instruments and their pages with
# xdotool and saves each picture as a small PNG into docs/guide/images/.
# usage: scripts/screenshots.sh [PROGRAM]
#   PROGRAM   the OrvoKonfig to show (default: build-release/src/OrvoKonfig, as run.sh builds it)
#   ORVO_SCREENSHOT_DISPLAY   the X display number to use (default 14); it must be free.
set -euo pipefail
cd "$(dirname "$0")/.."
programm=$(realpath "${1:-build-release/src/OrvoKonfig}")
[[ -x $programm ]] || { echo "no program at $programm: build it first (./run.sh or cmake)" >&2; exit 1; }
for werkzeug in Xvfb xdotool import convert; do
    command -v "$werkzeug" >/dev/null ||
        { echo "$werkzeug is missing: apt-get install xvfb xdotool imagemagick" >&2; exit 1; }
done
anzeige=":${ORVO_SCREENSHOT_DISPLAY:-14}"
if [[ -e /tmp/.X11-unix/X${anzeige#:} ]]; then
    echo "display $anzeige is taken; choose another with ORVO_SCREENSHOT_DISPLAY=N" >&2
    exit 1
fi
ziel=docs/guide/images
mkdir -p "$ziel"

arbeit=$(mktemp -d)
pids=()
aufraeumen() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$arbeit"
}
trap aufraeumen EXIT

Xvfb "$anzeige" -screen 0 1600x1000x24 -nolisten tcp >"$arbeit/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$anzeige
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.2; done

export HOME=$arbeit/home XDG_RUNTIME_DIR=$arbeit/run TMPDIR=$arbeit LANG=C.UTF-8
mkdir -p "$HOME/.config/Meridax" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[International]\nLanguage=ENG\n\n[Interface]\nPort=2\n' >"$HOME/.config/Meridax/Meridax.conf"
"$programm" >"$arbeit/program.log" 2>&1 &
pids=("$!" "${pids[@]}")
hauptfenster=$(xdotool search --sync --onlyvisible --class OrvoKonfig | head -1)
sleep 2

# Where things are on the screen: the main window fills 1340x960 from the top left (no
# window manager maximises it further); its windows begin below the tool bar.
MDI_OBEN=58
MDI_HOEHE=870
GRAU='srgb(159,159,159)'  # the empty window area

klick() { xdotool mousemove "$1" "$2" click 1; sleep 0.4; }
doppelklick() { xdotool mousemove "$1" "$2" click --repeat 2 1; sleep 0.4; }

# A picture of the screen's part X Y W H, trimmed of the empty window area, at most 900
# pixels wide, in 256 colours.
speichern() {
    local name=$1
    shift
    import -window root -crop "$3x$4+$1+$2" +repage "$arbeit/roh.png"
    convert "$arbeit/roh.png" -bordercolor "$GRAU" -border 1 -trim +repage \
        -resize '900x>' -strip -colors 256 "PNG8:$ziel/$name.png"
    echo "$ziel/$name.png"
}
hauptfenster_bild() { speichern "$1" 0 0 1340 960; }
# The instrument window at the top left of the window area.
fenster_bild() { speichern "$1" 0 "$MDI_OBEN" 1340 "$MDI_HOEHE"; }

# The right edge of the instrument window at the top left: where the empty area begins in
# its caption's row.
fenster_rand() {
    convert "$arbeit/zeile.png" txt:- 2>/dev/null | awk -F'[:,]' -v g="(159,159,159)" \
        '!gefunden && index($0, g) { print $1; gefunden = 1 }'
}
fenster_schliessen() {
    import -window root -crop "1340x1+0+$((MDI_OBEN + 30))" +repage "$arbeit/zeile.png"
    local rand
    rand=$(fenster_rand)
    klick "$((rand - 14))" "$((MDI_OBEN + 11))"
}

# The search dialog's window, once it shows.
dialog() {
    local w
    for _ in $(seq 50); do
        w=$(xdotool search --onlyvisible --class OrvoKonfig | grep -vx "$hauptfenster" | tail -1 || true)
        [[ -n $w ]] && { echo "$w"; return; }
        sleep 0.2
    done
    echo "no dialog appeared" >&2
    exit 1
}
dialog_ort() { xdotool getwindowgeometry "$1" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }'; }

# Searches the bus (the tool bar's magnifier) and opens the instruments of these rows of the
# demo bus's list (0: address 1, ... 7: address 10), unticking the others.
oeffnen() {
    klick 126 38
    local d x y
    d=$(dialog)
    sleep 1
    read -r x y < <(dialog_ort "$d")
    for zeile in 0 1 2 3 4 5 6 7; do
        [[ " $* " == *" $zeile "* ]] || klick "$((x + 27))" "$((y + 32 + 26 * zeile))"
    done
    xdotool key Return
    sleep 4
}

# Shows tab N (0 the first) of the instrument window at the top left: the first tab clicked,
# then the arrow keys; after a click on a button inside a page the tab bar no longer takes
# them, so such clicks come last for each window.
seite() {
    klick 78 123
    sleep 0.5
    for _ in $(seq "$1"); do xdotool key --delay 200 Right; done
    sleep 2
}

# The bus search with the demo bus's instruments found.
klick 126 38
suche=$(dialog)
sleep 1
read -r x y < <(dialog_ort "$suche")
read -r b h < <(xdotool getwindowgeometry "$suche" | awk '/Geometry/ { split($2, g, "x"); print g[1], g[2] }')
speichern search "$x" "$y" "$b" "$h"
xdotool key Escape
sleep 1

# Each kind of instrument with its pages (rows of the demo bus's list); the buttons clicked
# read from the instrument, at their place in a window at the top left.
oeffnen 6  # RT 425: measurements, user-defined curve
seite 0
fenster_bild page-measurements
seite 1
fenster_bild page-rtcurve
fenster_schliessen

oeffnen 5  # TH 301: alarms
seite 1
fenster_bild page-alarm
fenster_schliessen

oeffnen 2  # MF 328: moisture curves and materials
seite 2
fenster_bild page-material
seite 1
klick 210 164  # "Load user defined curves from device"
sleep 3
fenster_bild page-moisture
fenster_schliessen

oeffnen 3  # PR 341: pressure configuration
seite 2
klick 88 163  # "load configuration"
sleep 3
fenster_bild page-pressure
fenster_schliessen

oeffnen 4  # PH 337: calibration history
seite 2
klick 120 165  # "load calibration from device"
sleep 3
fenster_bild page-phhistory
fenster_schliessen

oeffnen 1  # RT 325 at address 2: logger IDs, others
seite 3
fenster_bild page-others
seite 2
klick 382 165  # "load logger-Id's from device"
sleep 3
fenster_bild page-loggerids
fenster_schliessen

# The main window with every instrument of the demo bus open.
oeffnen 0 1 2 3 4 5 6 7
hauptfenster_bild main-window
