#!/usr/bin/env bash
# The real programs under Xvfb against signals and FIFO data files:
# - SIGTERM, SIGINT and SIGHUP end each program with status 0 and leave no
#   scratch folder in TMPDIR and no page engine process behind; reliabilitylab
#   is ended with its entry screen drawn, the textbook with a chapter page
#   shown (each seen on the screen);
# - a FIFO in the place of a picture or a page blocks nothing: the window
#   comes up, the textbook shows its notice in the page's place, and the
#   program still ends.
#   smoke_signals.sh [CASE...]
# runs the cases named (the functions case_<name> below; each is a test of
# its own, lab_add_smoke_script in cmake/LabTest.cmake), or all of them.
set -euo pipefail

# shellcheck source=../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
: "${LAB_RUN_DIR:?}"
lab_init "${LAB_ARTIFACTS:?}"
run=$LAB_SCRATCH/run

declare -A TITLE=([reliabilitylab]='^Лабораторная работа по теме' [channelplanlab]='^ПРК$'
                  [coursebook]='^Учебник по курсу')

# Starts the program $1 in a fresh copy of the run folder, with a FIFO in the
# place of its file $2 (if given), and waits for its window.
start() {
    rm -rf "$run"
    cp -r "$LAB_RUN_DIR" "$run"
    if [[ -n ${2:-} ]]; then
        rm "$run/$2"
        mkfifo "$run/$2"
    fi
    lab_start -C "$run" "$1"
    find_window "${TITLE[$1]}" 60
}

# Sends the signal $2 to the program $1 and checks that it ends with status 0
# within 30 s, leaving nothing in its TMPDIR and none of its child processes.
stop_by() {
    local children c _
    children=$(pgrep -P "$pid" || true)
    kill -s "$2" "$pid"
    wait_exit 30 || fail "$1 still runs 30 s after SIG$2"
    [[ $LAB_RC -eq 0 ]] || fail "$1 ended with status $LAB_RC after SIG$2"
    [[ -z "$(ls -A "$LAB_TMP")" ]] || fail "$1 left in TMPDIR after SIG$2: $(ls -A "$LAB_TMP")"
    for c in $children; do
        for _ in $(seq 1 50); do kill -0 "$c" 2>/dev/null || break; sleep 0.2; done
        kill -0 "$c" 2>/dev/null && fail "$1: child process $c ($(cat /proc/"$c"/comm)) outlives SIG$2"
    done
    echo "$1: SIG$2 -> status 0"
}

# The textbook's chapter 1: "Далее" on the title page, "Теория", "Глава 1".
book_chapter1() {
    click $((680 - 8 + 40)) $((432 + 35))
    click $((80 + 84)) 35
    click $((14 + 69)) 35
}
# The chapter page on the screen: its heading in the page's maroon, its text
# in black below it (the cover before it shows neither).
chapter_shown() {
    wait_colour chapter1 740x70+21+65 '#800000' 1500 60 || fail "coursebook shows no chapter heading"
    wait_colour chapter1 740x300+21+177 '#000000' 2000 10 || fail "coursebook shows the heading without the text"
    [[ -n "$(pgrep -P "$pid")" ]] || fail "coursebook shows its page without an engine process"
}
book_by() {
    start coursebook
    book_chapter1
    chapter_shown
    stop_by coursebook "$1"
}

# reliabilitylab's entry screen drawn: the green links of its network
# picture.
entry_shown() {
    wait_colour entry 680x250+60+202 '#14823C' 1000 60 || fail "reliabilitylab shows no entry screen"
}
lab_by() {
    start reliabilitylab
    entry_shown
    stop_by reliabilitylab "$1"
}

case_reliabilitylab_term() { lab_by TERM; }
case_reliabilitylab_int() { lab_by INT; }
case_reliabilitylab_hup() { lab_by HUP; }
case_channelplanlab_term() { start channelplanlab; stop_by channelplanlab TERM; }
case_channelplanlab_int() { start channelplanlab; stop_by channelplanlab INT; }
case_channelplanlab_hup() { start channelplanlab; stop_by channelplanlab HUP; }
case_coursebook_term() { book_by TERM; }
case_coursebook_int() { book_by INT; }
case_coursebook_hup() { book_by HUP; }

# FIFOs in the places of data files.
case_fifo_background() {
    start reliabilitylab images/graphfon.bmp
    entry_shown
    stop_by reliabilitylab TERM
}
case_fifo_cursor() { start channelplanlab cursor.bmp; stop_by channelplanlab TERM; }
case_fifo_page() {
    start coursebook files/1/1.htm
    book_chapter1
    # "Страница не найдена" and the cause, in black, where the page would be
    wait_colour fifo_page 740x120+1+57 '#000000' 800 60 || fail "coursebook shows no notice for a FIFO page"
    stop_by coursebook TERM
}

# The cases named as arguments (each is a test of its own), or all.
if [[ $# -eq 0 ]]; then
    mapfile -t cases < <(declare -F | sed -n 's/^declare -f case_//p')
    set -- "${cases[@]}"
fi
for c in "$@"; do
    declare -F "case_$c" >/dev/null || { echo "no case $c" >&2; exit 2; }
    LAB_SHOT_PREFIX="${c}_"
    "case_$c"
done
echo "PASS"
