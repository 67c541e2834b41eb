#!/usr/bin/env bash
# The real programs under Xvfb against signals and FIFO data files:
# - SIGTERM, SIGINT and SIGHUP end each program with status 0; the textbook,
#   ended with a page shown, leaves no scratch folder in TMPDIR and no page
#   engine process behind;
# - a FIFO in the place of a picture or a page blocks nothing: the window
#   comes up and the program still ends.
set -euo pipefail

# shellcheck source=../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
: "${LAB_RUN_DIR:?}"
lab_init "${LAB_ARTIFACTS:?}"
work=$LAB_SCRATCH

declare -A TITLE=([reliabilitylab]='^Лабораторная работа по теме' [channelplanlab]='^ПРК$'
                  [coursebook]='^Учебник по курсу')

# A fresh copy of the run folder in $work/run, and a fresh TMPDIR.
fresh() {
    rm -rf "$work/run" "$work/tmp" "$work/runtime"
    mkdir -p "$work/tmp" "$work/runtime"
    chmod 700 "$work/runtime"
    cp -r "$LAB_RUN_DIR" "$work/run"
}

start() {
    LAB_LOG=$LAB_OUT/$1.log
    (cd "$work/run" && exec env TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime" "./$1") >"$LAB_LOG" 2>&1 &
    pid=$!
    LAB_PIDS+=("$pid")
    win=$(wait_window "${TITLE[$1]}" 30) || fail "$1: no window within 30 s"
    sleep 1
}

# Sends signal $2 to program $1 and checks that it ends with status 0 within
# 30 s, leaving nothing in TMPDIR and none of its child processes.
stop_by() {
    local children status=0
    children=$(pgrep -P "$pid" || true)
    kill -s "$2" "$pid"
    for _ in $(seq 1 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    kill -0 "$pid" 2>/dev/null && fail "$1 still runs 30 s after SIG$2"
    wait "$pid" || status=$?
    pid=""
    [[ $status -eq 0 ]] || fail "$1 ended with status $status after SIG$2"
    [[ -z "$(ls -A "$work/tmp")" ]] || fail "$1 left in TMPDIR after SIG$2: $(ls -A "$work/tmp")"
    for c in $children; do
        for _ in $(seq 1 50); do kill -0 "$c" 2>/dev/null || break; sleep 0.2; done
        kill -0 "$c" 2>/dev/null && fail "$1: child process $c ($(cat /proc/"$c"/comm)) outlives SIG$2"
    done
    echo "$1: SIG$2 -> status 0"
}

click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep "${3:-0.5}"; }
# The textbook's chapter 1 page: "Далее" on the title page, "Теория", "Глава 1".
book_chapter1() {
    eval "$(xdotool getwindowgeometry --shell "$win")"
    click $((680 - 8 + 40)) $((432 + 35)) 1
    click $((80 + 84)) 35
    click $((14 + 69)) 35 6
}

for sig in TERM INT HUP; do
    for p in reliabilitylab channelplanlab; do
        fresh; start "$p"; stop_by "$p" "$sig"
    done
    fresh; start coursebook; book_chapter1
    [[ -n "$(pgrep -P "$pid")" ]] || fail "coursebook shows its page without an engine process"
    stop_by coursebook "$sig"
done

# FIFOs in the places of data files.
fresh; rm "$work/run/images/graphfon.bmp"; mkfifo "$work/run/images/graphfon.bmp"
start reliabilitylab; stop_by reliabilitylab TERM
fresh; rm "$work/run/cursor.bmp"; mkfifo "$work/run/cursor.bmp"
start channelplanlab; stop_by channelplanlab TERM
fresh; rm "$work/run/files/1/1.htm"; mkfifo "$work/run/files/1/1.htm"
start coursebook; book_chapter1
xdotool search --onlyvisible --name "${TITLE[coursebook]}" >/dev/null || fail "coursebook hangs on a FIFO page"
stop_by coursebook TERM
echo "PASS"
