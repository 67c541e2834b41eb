#!/usr/bin/env bash
# The programs with pages drawn through OpenGL (GLX), as on a machine with a
# graphics device, where Mesa's driver is loaded: reliabilitylab with its main
# window, and coursebook with a chapter page shown, each end on SIGTERM (as on
# a normal close) with status 0. In the sanitizer build the leak check at the
# end then must find nothing of the driver's that it cannot name. Each keeps
# its one main window while the page engine comes into it: a window made anew
# loses what is clicked in between.
set -euo pipefail

# shellcheck source=../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
: "${LAB_RUN_DIR:?}"
lab_init "${LAB_ARTIFACTS:?}"

# The program's main window $1 is still the X window $2 (not made anew).
same_window() {
    local now
    now=$(visible "$1")
    [[ $now == "$2" ]] || fail "the main window was made anew (X window $2, now ${now:-none})"
}

# Ends the program by SIGTERM; it must end within 30 s with status 0.
term() {
    kill -TERM "$pid"
    wait_exit 30 || fail "$1 still runs 30 s after SIGTERM"
    [[ $LAB_RC -eq 0 ]] || fail "$1 ended with status $LAB_RC"
    echo "$1 through OpenGL: SIGTERM -> status 0"
}

lab_start reliabilitylab QT_XCB_GL_INTEGRATION=xcb_glx
find_window '^Лабораторная работа по теме' 60
# the entry screen drawn: the green links of its network picture
wait_colour reliabilitylab 680x250+60+202 '#14823C' 1000 60 || fail "reliabilitylab shows no entry screen"
first=$WIN
rl_sign_in "Иванов" "1"
# on the menu the engine is made ready: its view in place, its page process
for _ in $(seq 1 600); do pgrep -P "$pid" -f QtWebEngineProcess >/dev/null && break; sleep 0.1; done
pgrep -P "$pid" -f QtWebEngineProcess >/dev/null || fail "reliabilitylab's menu made no page engine ready"
same_window '^Лабораторная работа по теме' "$first"
term reliabilitylab

lab_start coursebook QT_XCB_GL_INTEGRATION=xcb_glx
find_window '^Учебник по курсу' 60
first=$WIN
click $((680 - 8 + 40)) $((432 + 35)) # "Далее" on the title page
click $((80 + 84)) 35                 # menu: "Теория"
click $((14 + 69)) 35                 # "Глава 1"
# the chapter page drawn: its heading in maroon, its text in black
wait_colour coursebook_chapter1 740x70+21+65 '#800000' 1500 60 || fail "coursebook shows no chapter heading"
wait_colour coursebook_chapter1 740x300+21+177 '#000000' 2000 10 || fail "coursebook shows the heading without the text"
same_window '^Учебник по курсу' "$first"
term coursebook
echo "PASS"
