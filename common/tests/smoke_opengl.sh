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
sleep 2
shot reliabilitylab
term reliabilitylab

lab_start coursebook QT_XCB_GL_INTEGRATION=xcb_glx
find_window '^Учебник по курсу' 30
sleep 1
click $((680 - 8 + 40)) $((432 + 35)) 1 # "Далее" on the title page
click $((80 + 84)) 35                   # menu: "Теория"
click $((14 + 69)) 35 6                 # "Глава 1"
shot coursebook_chapter1
[[ -n "$(pgrep -P "$pid")" ]] || fail "coursebook shows its page without an engine process"
term coursebook
echo "PASS"
