#!/usr/bin/env bash
# The report from the work window of the real reliabilitylab, at scale 1 and
# 2 (an Xvfb twice the size): the line with the report's keys right of
# "Сравнение результатов" shows its text inside its place with the window's
# plain background all round it (no control under it or touching it), and
# the window's context menu, pressed on its free background, saves the
# report: its first entry opens the conclusions window, then the save dialog.
set -euo pipefail

# shellcheck source=../../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"

# the key line's place in the window, in its own pixels
HINT_X=648 HINT_Y=270 HINT_W=140 HINT_H=34

# Colours of the strip w×h+x+y (client pixels at scale 1) of the picture $1,
# one a line.
strip_colours() {
    local s=$LAB_SCALE
    convert "$LAB_OUT/$1.png" -crop "$(($2 * s))x$(($3 * s))+$((X + $4 * s))+$((Y + $5 * s))" +repage \
        -format %c histogram:info:- | sed 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/' | sort -u
}

work_window_report() {
    local scale=$1
    LAB_SCALE=$scale
    if [[ $scale == 2 ]]; then export QT_SCALE_FACTOR=2; else unset QT_SCALE_FACTOR; fi
    lab_init "${LAB_ARTIFACTS:?}/scale$scale"
    lab_start reliabilitylab
    rl_main_window
    rl_sign_in "Ivanov" "IKT-11"
    rl_work_window
    sleep 1
    shot work 0.3
    # the plain background all round the line, three pixels wide
    local around
    around=$( {
        strip_colours work $((HINT_W + 6)) 3 $((HINT_X - 3)) $((HINT_Y - 3))
        strip_colours work $((HINT_W + 6)) 3 $((HINT_X - 3)) $((HINT_Y + HINT_H))
        strip_colours work 3 $((HINT_H + 6)) $((HINT_X - 3)) $((HINT_Y - 3))
        strip_colours work 3 $((HINT_H + 6)) $((HINT_X + HINT_W)) $((HINT_Y - 3))
    } | sort -u)
    [[ $(wc -l <<<"$around") -eq 1 ]] || bad "at scale $scale the key line touches something: colours $(tr '\n' ' ' <<<"$around")"
    # its text inside its place: more than the background there
    local inside
    inside=$(strip_colours work "$HINT_W" "$HINT_H" "$HINT_X" "$HINT_Y" | grep -vxF "$around" | wc -l)
    [[ $inside -gt 0 ]] || bad "at scale $scale the key line shows no text"
    crop work "$((HINT_W * scale))x$((HINT_H * scale))+$((HINT_X * scale))+$((HINT_Y * scale))" hint

    # the context menu on the free background below the key line
    click_button 3 700 308 0.8
    shot menu 0.3
    keys Down Return
    lab_pass_conclusions
    wait_window "^Сохранить отчёт в PDF…\$" 10 >/dev/null || fail "the menu's first entry opened no save dialog"
    shot save_dialog 0.3
    keys Escape
    wait_gone "^Сохранить отчёт в PDF…\$" || fail "the save dialog stayed open"
    lab_stop
    lab_end "report menu at scale $scale"
}

case_scale1() { work_window_report 1; }
case_scale2() {
    if [[ -z ${LAB_XVFB_INNER:-} ]]; then
        LAB_XVFB_INNER=1 lab_xvfb 2048x1536 bash "$0" scale2
        exit
    fi
    work_window_report 2
}

for c in "$@"; do
    declare -F "case_$c" >/dev/null || { echo "no case $c" >&2; exit 2; }
    "case_$c"
done
