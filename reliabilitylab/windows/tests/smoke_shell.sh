#!/usr/bin/env bash
# Drives the real reliabilitylab under Xvfb: the main window opens centred,
# the entry screen takes real clicks and keys, every page command shows its
# page's text (read back through the clipboard), and the exit question
# appears at (300, 300) and is answered both ways.
set -euo pipefail

# shellcheck source=../../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
lab_init "${LAB_ARTIFACTS:?}"
LAB_HOVER=0.2 LAB_PAUSE=0.4

# A small X client that prints the CLIPBOARD selection as UTF-8.
cc -x c -o "$LAB_SCRATCH/clipread" - -lX11 <<'EOF'
#include <X11/Xlib.h>
#include <stdio.h>
#include <time.h>
int main(void)
{
    Display *d = XOpenDisplay(NULL);
    if (!d)
        return 2;
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    Atom clip = XInternAtom(d, "CLIPBOARD", False);
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom prop = XInternAtom(d, "CLIPREAD", False);
    XConvertSelection(d, clip, utf8, prop, w, CurrentTime);
    XFlush(d);
    for (int i = 0; i < 300; ++i) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != SelectionNotify)
                continue;
            if (e.xselection.property == None)
                return 1;
            Atom type;
            int format;
            unsigned long n, after;
            unsigned char *data = NULL;
            XGetWindowProperty(d, w, prop, 0, 1 << 24, False, AnyPropertyType, &type, &format,
                               &n, &after, &data);
            if (data) {
                fwrite(data, 1, n, stdout);
                XFree(data);
            }
            return 0;
        }
        struct timespec pause = {0, 10000000};
        nanosleep(&pause, NULL);
    }
    return 1;
}
EOF

lab_start reliabilitylab

title="Лабораторная работа по теме: Структурная надёжность сети"
wid=$(wait_window "^${title}\$" 60) || fail "the main window did not appear"
use_window "$wid"
echo "main window at $X,$Y size ${WIDTH}x${HEIGHT}"
[[ "$X,$Y" == "112,84" ]] || fail "main window at $X,$Y, expected 112,84"
[[ "${WIDTH}x${HEIGHT}" == "800x600" ]] || fail "main window is ${WIDTH}x${HEIGHT}"
# no page engine on the title screen: no page can be opened from it
sleep 2
! grep -q "/liblab_pageengine.so$" "/proc/$pid/maps" || fail "the page engine was loaded on the title screen"
shot 1_title 0.5
# the focus frame on «Начать работу» from the start, gone once the pointer moves
xdotool windowfocus --sync "$wid"
shot 1_title_focus 0.3
xdotool mousemove $((X + 400)) $((Y + 300)); sleep 0.1; xdotool mousemove $((X + 420)) $((Y + 320))
shot 1_title_moved 0.3
crop 1_title_focus 184x39+60+534 start_button_focus
crop 1_title_moved 184x39+60+534 start_button_moved
[[ $(differ "$LAB_OUT/start_button_focus.png" "$LAB_OUT/start_button_moved.png") -gt 20 ]] ||
    fail "no focus frame on Начать работу at the start, or it stays when the pointer moves"

# true when the client rectangle w×h+x+y of the screenshot $1 holds pure red pixels
has_red() { [[ $(count_colour "$1" "$2" '#FF0000') -gt 0 ]]; }
# Takes screenshots $1 until the rectangle $2 holds red, for up to five seconds.
wait_red() {
    for _ in $(seq 1 10); do
        shot "$1" 0
        has_red "$1" "$2" && return 0
        sleep 0.5
    done
    return 1
}

# О программе: the information window alone on the screen, its list, and back.
click 394 553
aid=$(wait_window "^О программе\$" 20) || fail "no information window"
use_window "$aid"
echo "information window at $X,$Y size ${WIDTH}x${HEIGHT}"
[[ "$X,$Y" == "201,139" ]] || fail "information window at $X,$Y, expected 201,139"
wait_window "^${title}\$" 1 >/dev/null && fail "the main window stays visible beside the information window"
shot 1a_information 0.3
click 204 415 # Список рекомендуемой литературы
shot 1b_literature 0
click 495 415 # Закрыть
wid=$(wait_window "^${title}\$" 20) || fail "the main window did not come back"
wait_window "^О программе\$" 1 >/dev/null && fail "the information window stayed open"
use_window "$wid"
[[ "$X,$Y" == "112,84" ]] || fail "main window back at $X,$Y"

# Reads back what an edit field holds through the clipboard, trying for up
# to five seconds to see the text $3 there.
field_text() {
    local text=""
    for _ in $(seq 1 10); do
        click "$1" "$2"
        xdotool key ctrl+a ctrl+c
        sleep 0.3
        text=$("$LAB_SCRATCH/clipread" || true)
        [[ "$text" == "$3" ]] && break
    done
    printf '%s' "$text"
}

# Types $3 into the edit field at $1,$2 until it holds that text: xdotool
# maps a spare key anew for every Russian letter, and under load a letter
# read while the map changes comes out wrong or not at all.
type_field() {
    local typed=""
    for _ in 1 2 3; do
        click "$1" "$2"
        xdotool key ctrl+a BackSpace
        xdotool type --delay 120 "$3"
        typed=$(field_text "$1" "$2" "$3")
        [[ "$typed" == "$3" ]] && return 0
    done
    fail "the field at $1,$2 holds '$typed', typed '$3'"
}

surname="Смирнова"
group="ИКТ-12"
click 152 553 # Начать работу
type_field 496 198 "$surname"
click 370 377 # Продолжить with the group still empty
wait_red 2_entry_group_missing 201x36+88+240 || fail "'Введите группу:' did not turn red"
! has_red 2_entry_group_missing 234x36+56+176 ||
    fail "'Введите фамилию:' is red although a surname was typed"

type_field 496 262 "$group"
typed=$(field_text 496 198 "$surname")
[[ "$typed" == "$surname" ]] || fail "the surname field holds '$typed', typed '$surname'"
typed=$(field_text 496 262 "$group")
[[ "$typed" == "$group" ]] || fail "the group field holds '$typed', typed '$group'"
click 370 377 # Продолжить
shot 3_menu 0
# the menu leads to the pages: the engine is made ready in idle time there
wait_loaded liblab_pageengine.so 10 || fail "the page engine was not made ready on the menu screen"

# Chooses a menu command, then selects the page's text and reads it back.
page_text() {
    local x=$1 name=$2
    click "$x" 44
    local text=""
    for _ in $(seq 1 60); do
        sleep 0.5
        click 400 400 # focus the page
        xdotool key ctrl+a ctrl+c
        sleep 0.2
        text=$("$LAB_SCRATCH/clipread" || true)
        [[ -n "$text" ]] && break
    done
    click 400 400 # drop the selection before the picture
    shot "4_page_$name" 0.3
    printf '%s' "$text" >"$LAB_ARTIFACTS/4_page_$name.txt"
    printf '%s' "$text"
}

text=$(page_text 104 basics)
grep -q "Основные понятия структурной надёжности" <<<"$text" || fail "Основные понятия: page text not shown"
grep -q "Коэффициент готовности" <<<"$text" || grep -q "коэффициент готовности" <<<"$text" ||
    fail "Основные понятия: not the page on basic notions"
text=$(page_text 224 theory)
grep -q "Теория метода расчёта" <<<"$text" || fail "Теория: page text not shown"
grep -q "Булевы степени матрицы" <<<"$text" || fail "Теория: not the page on the method"
text=$(page_text 364 method)
grep -q "Методические указания" <<<"$text" || fail "Методические указания: page text not shown"
grep -q "Порядок выполнения" <<<"$text" || fail "Методические указания: not the method instructions"

# The page engine makes the main window's native window anew: find it again.
wid=$(wait_window "^${title}\$" 10) || fail "the main window is gone after the pages"
use_window "$wid"
[[ "$X,$Y" == "112,84" ]] || fail "main window moved to $X,$Y after the pages"

# Выход: the question at (300, 300); Cancel keeps the program, OK ends it.
box="^Структурная надёжность сети\$"
click 740 44
bid=$(wait_window "$box" 20) || fail "no exit question"
use_window "$bid"
echo "exit question at $X,$Y"
shot 5_exit_question 0
[[ "$X,$Y" == "300,300" ]] || fail "exit question at $X,$Y, expected 300,300"
xdotool key Escape
sleep 1
alive || fail "Cancel ended the program"
wait_window "$box" 1 >/dev/null && fail "the exit question stayed after Cancel"
wid=$(wait_window "^${title}\$" 1) || fail "Cancel closed the main window"
use_window "$wid"
click 740 44
wait_window "$box" 20 >/dev/null || fail "no exit question"
xdotool key Return
wait_exit 10 || fail "OK did not end the program"
[[ $LAB_RC -eq 0 ]] || fail "the program ended with status $LAB_RC"
# a normal run prints nothing on the terminal (as root, Chromium says that
# its sandbox is off)
noise=$(grep -vxF "Sandboxing disabled by user." "$LAB_LOG" || true)
[[ -z $noise ]] || fail "the program printed on the terminal: $noise"
echo "smoke_shell: all checks passed"
