#!/usr/bin/env bash
# The programs with pages drawn through OpenGL (GLX), as on a machine with a
# graphics device, where Mesa's driver is loaded: reliabilitylab with its main
# window, and coursebook with a chapter page shown, each end on SIGTERM (as on
# a normal close) with status 0. In the sanitizer build the leak check at the
# end then must find nothing of the driver's that it cannot name.
set -euo pipefail

# shellcheck source=../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
: "${LAB_RUN_DIR:?}"
lab_init "${LAB_ARTIFACTS:?}"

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
term reliabilitylab

lab_start coursebook QT_XCB_GL_INTEGRATION=xcb_glx
find_window '^Учебник по курсу' 60
click $((680 - 8 + 40)) $((432 + 35)) # "Далее" on the title page
click $((80 + 84)) 35                 # menu: "Теория"
click $((14 + 69)) 35                 # "Глава 1"
# the chapter page drawn: its heading in maroon, its text in black
wait_colour coursebook_chapter1 740x70+21+65 '#800000' 1500 60 || fail "coursebook shows no chapter heading"
wait_colour coursebook_chapter1 740x300+21+177 '#000000' 2000 10 || fail "coursebook shows the heading without the text"
term coursebook
echo "PASS"
