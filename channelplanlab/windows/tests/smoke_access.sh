#!/bin/bash
# The real plan lab as a screen reader user meets it: under its own session
# bus with the accessibility bus, every showing control of each mode and of
# the help windows has a role and a name, the graph reads its nodes, links
# and weights, and a message box reads its text, all through AT-SPI; the
# keys are the program's own.
set -euo pipefail

source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
lab_init "${LAB_ARTIFACTS:?}"
lab_a11y_session || fail "no accessibility bus"
lab_start channelplanlab

main=$(wait_window '^ПРК$' 30) || fail "the main window did not appear"
xdotool windowfocus --sync "$main"
sleep 0.5
a11y_check 'ПРК'

# no paths yet: F8's message box reads its text
keys F8
ALERT=$("${A11Y[@]}" alert "$pid") || fail "no alert on F8"
echo "alert: $ALERT"
[[ $ALERT == 'Пути не заданы' ]] || bad "the alert reads \"$ALERT\""
keys Return
wait_count '^ПРК$' 1 5 || fail "the message box did not close"
xdotool windowfocus --sync "$main"

cell() { xdotool type --delay 30 -- "$1"; keys Return; }
# nodes 1..4 in a square, linked round; each key of the graph is heard
a11y_listen || fail "no listener"
keys space
a11y_heard 'Узел 1.' || bad "a node placed is not heard"
a11y_mark
keys Right
a11y_heard 'Курсор: ' || bad "the cursor's move is not heard"
times 15 Right; keys space
times 16 Down; keys space
times 16 Left; keys space
times 16 Up
a11y_mark
keys Insert
a11y_heard 'Стартовый узел = 1.' || bad "a link's start is not heard"
a11y_mark
times 16 Right; keys Insert
a11y_heard 'Связь 1–2.' || bad "a link made is not heard"
keys Insert
times 16 Down; keys Insert Insert
times 16 Left; keys Insert Insert
times 16 Up; keys Insert
keys F6
keys Right; cell 10
a11y_check 'ПРК'
keys F5
GRAPH=$("${A11Y[@]}" find "$pid" image 'Граф')
GRAPH=${GRAPH#*$'\n'}
echo "graph: $GRAPH"
[[ $GRAPH == 'Узлы: 1, 2, 3, 4. Связи: 1–2 вес 10, 2–3 вес 0, 3–4 вес 0, 4–1 вес 0. Курсор: '* ]] ||
    bad "the graph reads \"$GRAPH\""
# a path 1-2-3 and its requirement, then the paths table
a11y_mark
keys Return
a11y_heard 'Текущий узел пути: 1. Вводимый путь: 1.' || bad "the path's start is not heard"
times 16 Right; keys Return
a11y_heard 'Вводимый путь: 1–2.' || bad "the path's extension is not heard"
times 16 Down; keys Return End
keys F7
keys Right Right; cell 8
a11y_check 'ПРК'
keys F8
sleep 0.5
a11y_check 'ПРК'
shot 01_table

keys F1
wait_window '^Справка по клавишам$' 5 >/dev/null || fail "F1 did not open the key help"
a11y_check 'Справка по клавишам'
lab_stop
lab_end "accessibility of the plan lab"
