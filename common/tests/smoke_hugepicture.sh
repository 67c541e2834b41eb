#!/usr/bin/env bash
# The real programs under Xvfb with a bitmap whose header announces
# 2147483647 × 2147483647 pixels at 24 bits (102 bytes in all) in the place of
# a picture they read: reliabilitylab's chart background and calculate
# button at start-up, a station picture when the editor opens, and
# channelplanlab's cursor. Each program tells the damaged file where it tells
# a bad picture, goes on, and ends with status 0 on SIGTERM.
set -uo pipefail

# shellcheck source=../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
: "${LAB_RUN_DIR:?}"
lab_init "${LAB_ARTIFACTS:?}"
D=$LAB_SCRATCH/run

RL_MAIN='^Лабораторная работа по теме: Структурная надёжность сети$'
RL_BOX='^Структурная надёжность сети$'

# A fresh copy of the run folder in $D with the picture $1 replaced.
spoil() {
    rm -rf "$D"
    cp -a "$LAB_RUN_DIR" "$D"
    rm -rf "${D:?}/$1"
    {
        printf 'BM\x66\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00'
        printf '\x28\x00\x00\x00\xff\xff\xff\x7f\xff\xff\xff\x7f\x01\x00\x18\x00'
        head -c 72 /dev/zero
    } >"$D/$1"
    [[ $(stat -c %s "$D/$1") -eq 102 ]] || fail "the spoiled $1 is not 102 bytes"
}

# Ends the program with SIGTERM; it must still run and end with status 0.
stop_clean() {
    if ! alive; then
        wait_exit 1
        bad "$1: ended by itself with status $LAB_RC"
        return
    fi
    kill -TERM "$pid"
    if ! wait_exit 30; then
        bad "$1: still runs 30 s after SIGTERM"
        lab_stop
        return
    fi
    [[ $LAB_RC -eq 0 ]] || bad "$1: ended with status $LAB_RC"
    echo "$1: ok"
}

# reliabilitylab makes its windows, the work window with its chart background
# and calculate button among them, right after the first paint.
for file in images/graphfon.bmp images/icons/calc.bmp; do
    spoil "$file"
    lab_start -C "$D" -l "rl_${file//\//_}" reliabilitylab
    find_window "$RL_MAIN" 30
    sleep 3
    stop_clean "reliabilitylab, $file"
done

# Opening the editor loads every station picture: the first is damaged.
spoil images/ats/1.bmp
lab_start -C "$D" -l rl_ats reliabilitylab
find_window "$RL_MAIN" 30
sleep 0.5
click 152 553 # Начать работу
type_text Petrov
click 496 262
type_text IKT-1
click 370 377 # Продолжить
click 596 44  # Выполнение работы
find_window '^Выполнение работы$' 10
sleep 0.3
click 250 21  # Редактировать план сети
answer_box "$RL_BOX" 0 rl_ats_box || bad "reliabilitylab: no message about images/ats/1.bmp"
wait_window '^Редактирование сети' 5 >/dev/null || bad "reliabilitylab: the editor did not open"
stop_clean "reliabilitylab, images/ats/1.bmp"

# channelplanlab reads its cursor at start-up and tells a damaged one.
spoil cursor.bmp
lab_start -C "$D" -l cpl_cursor channelplanlab
# the box comes before the main window, under the same title
if box=$(wait_window '^ПРК$' 30); then
    shot cpl_cursor_box 0.3
    xdotool windowfocus --sync "$box" 2>/dev/null
    keys Return
    EXCLUDE=$box
    wait_window '^ПРК$' 10 >/dev/null || bad "channelplanlab: no main window after the message"
    EXCLUDE=""
    visible '^ПРК$' | grep -qx "$box" && bad "channelplanlab: the message did not close"
else
    bad "channelplanlab: no message about cursor.bmp"
fi
stop_clean "channelplanlab, cursor.bmp"

lab_end smoke_hugepicture
