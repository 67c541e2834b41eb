#!/usr/bin/env bash
# The ways to channelplanlab's method page on the real program under Xvfb:
# the key help window's button "Методические указания", clicked and pressed
# by keys, and the desktop entry's action "Методические указания" (its Exec
# line, run from the run folder). Each time the page must come in a window of
# its own beside the main window, drawn, and Escape must close it; the key
# help's keys stay as they were (F4 still opens the algorithm window).
set -euo pipefail

# shellcheck source=../../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
lab_init "${LAB_ARTIFACTS:?}"

# The method page window must come within 20 s, drawn, beside the main
# window; it is photographed as $1 and closed with Escape.
method_page() {
    local page light=0 _
    page=$(wait_window "^Методические указания\$" 20) || fail "$2 opened no method page"
    use_window "$page"
    for _ in $(seq 1 60); do
        shot "$1" 0.3
        light=$(count_colour "$1" "$((WIDTH - 40))x200+20+$((HEIGHT / 2))" '#FBFCFE')
        [[ $light -gt 2000 ]] && break
    done
    [[ $light -gt 2000 ]] || fail "the method page from $2 was not drawn"
    # its head: the dark blue band at the top of the page
    [[ $(count_colour "$1" "${WIDTH}x60+0+0" '#10305C') -gt 3000 ]] || fail "the method page from $2 shows no head"
    echo "$2: page window ${WIDTH}x${HEIGHT}+${X}+${Y}"
    [[ $X -gt 0 && $WIDTH -ge 420 ]] || fail "the method page from $2 is not beside the main window"
    [[ -n $(visible '^ПРК$') ]] || fail "the main window went with the method page"
    xdotool windowfocus --sync "$page"
    keys Escape
    wait_gone "^Методические указания\$" || fail "Escape did not close the method page from $2"
}

lab_start channelplanlab
main=$(wait_window '^ПРК$' 30) || fail "the main window did not appear"
xdotool windowfocus --sync "$main"
sleep 0.5

# F1: the key help; its button, found by its dark blue text, clicked
keys F1
help=$(wait_window '^Справка по клавишам$' 5) || fail "F1 showed no key help"
use_window "$help"
shot 01_help 0.5
read -r bx by < <(convert "$LAB_OUT/01_help.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
    -fill black -fuzz 8% +opaque '#0000A0' -fill white -opaque '#0000A0' -trim \
    -format '%[fx:page.x+w/2] %[fx:page.y+h/2]' info: 2>/dev/null) || true
[[ -n ${bx:-} ]] || fail "the key help window shows no button for the method page"
echo "the button at $bx,$by of the key help window"
click "${bx%.*}" "${by%.*}"
method_page 02_clicked "the button, clicked"

# by keys alone: F1, Tab to the button, Return; F4 still opens the algorithm
xdotool windowfocus --sync "$main"
keys F1
help=$(wait_window '^Справка по клавишам$' 5) || fail "F1 showed no key help again"
xdotool windowfocus --sync "$help"
keys F4
wait_window '^Алгоритм выполнения$' 5 >/dev/null || fail "F4 in the key help no longer opens the algorithm"
xdotool windowfocus --sync "$help"
keys Tab Return
method_page 03_keys "the button, by keys"
lab_stop

# the desktop entry's action, as a desktop starts it
exec_line=$(awk '/^\[Desktop Action method\]/ {a = 1} a && /^Exec=/ {sub(/^Exec=/, ""); print; exit}' \
    "$LAB_SOURCE_DIR/packaging/channelplanlab.desktop")
name=$(awk '/^\[Desktop Action method\]/ {a = 1} a && /^Name=/ {sub(/^Name=/, ""); print; exit}' \
    "$LAB_SOURCE_DIR/packaging/channelplanlab.desktop")
[[ $name == "Методические указания" ]] || fail "the desktop entry has no action \"Методические указания\""
read -r -a words <<<"$exec_line"
[[ ${words[0]} == channelplanlab ]] || fail "the action starts ${words[0]}, not channelplanlab"
lab_start channelplanlab -- "${words[@]:1}"
wait_window '^ПРК$' 30 >/dev/null || fail "the action did not start the program"
method_page 04_action "the desktop action"
alive || fail "the program ended with the method page"
lab_end "method page"
