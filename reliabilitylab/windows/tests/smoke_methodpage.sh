#!/usr/bin/env bash
# F1 in the work window, the editor and the comparison window of the real
# reliabilitylab under Xvfb: the method page in a window of its own beside
# the window, at that window's section (scrolled past the page's head), the
# work window still there; Escape closes it.
set -euo pipefail

# shellcheck source=../../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
lab_init "${LAB_ARTIFACTS:?}"
lab_start reliabilitylab

# F1 in the window $1 (its title $2, for the report) opens the method page;
# photographs it as $3 and closes it with Escape.
method_page() {
    local opener=$1 name=$2 shot_name=$3 page
    xdotool windowfocus --sync "$opener"
    keys F1
    page=$(wait_window "^Методические указания\$" 15) || fail "F1 in $name opened no method page"
    use_window "$page"
    # the page drawn, and not at its top: the head's dark blue band is gone
    local head=0 _
    for _ in $(seq 1 50); do
        shot "$shot_name" 0.3
        local light
        light=$(count_colour "$shot_name" "$((WIDTH - 40))x200+20+$((HEIGHT / 2))" '#FBFCFE')
        head=$(count_colour "$shot_name" "${WIDTH}x90+0+0" '#10305C')
        [[ $light -gt 2000 ]] && break
    done
    [[ $light -gt 2000 ]] || fail "the method page from $name was not drawn"
    echo "$name: page window ${WIDTH}x${HEIGHT}+${X}+${Y}, $head pixels of the head band at its top"
    [[ $head -lt 3000 ]] || fail "the method page from $name opened at its top, not at the section"
    [[ $X -gt 0 && $WIDTH -ge 420 ]] || fail "the method page from $name is not beside the work"
    [[ $(count_visible "^Выполнение работы\$") -eq 1 ]] || fail "the work window went with the method page"
    xdotool windowfocus --sync "$page"
    keys Escape
    wait_gone "^Методические указания\$" || fail "Escape did not close the method page from $name"
}

rl_main_window
rl_sign_in "Иванов" "ИКТ-11"
rl_work_window
method_page "$form4" "the work window" 01_work

use_window "$form4"
rl_editor_window
method_page "$form5" "the editor" 02_editor
use_window "$form5"
rl_three_stations
rl_editor_done

use_window "$form4"
click 530 287 # Сравнение результатов
form7=$(wait_window "^Сравнение результатов\$" 10) || fail "the comparison window did not open"
method_page "$form7" "the comparison window" 03_comparison

lab_end "method page"
