#!/usr/bin/env bash
# The key road of the real channelplanlab while another client holds Insert
# and the keypad's Insert for itself, as a screen reader with Orca's desktop
# layout does: Insert never reaches the program, L draws the links, and the
# other keys (arrows, Space, Delete, Backspace, Enter, End, Home, F1..F8,
# F10) reach it as before; the plan is checked and its report read back.
set -euo pipefail

# shellcheck source=../../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
lab_init "${LAB_ARTIFACTS:?}"
command -v pdftotext >/dev/null || fail "pdftotext (poppler-utils) is not installed"
lab_grab_keys Insert KP_Insert || fail "no client holds Insert"
lab_start channelplanlab

main=$(wait_window '^ПРК$' 30) || fail "the main window did not appear"
xdotool windowfocus --sync "$main"
use_window "$main"
sleep 0.5

expect_box() {
    local rc=0
    answer_box '^ПРК$' 1 "$2" || rc=$?
    [[ $rc -ne 1 ]] || fail "no message box for \"$1\""
    [[ $rc -ne 2 ]] || fail "the message box \"$1\" did not close"
    xdotool windowfocus --sync "$main"
    sleep 0.2
}
# The label of a pending link start (Label1), photographed into $1.
label_shot() { sleep 0.3; import -window root -crop 380x16+$((X + 1))+$((Y + 518)) +repage "$1"; }

cpl_square_nodes # the cursor ends on node 4
label_shot "$LAB_SCRATCH/empty.png"
# Insert goes to the other client, not to the program
keys Insert
label_shot "$LAB_SCRATCH/insert.png"
grep -qx Insert "$LAB_GRABBED" || fail "the other client did not get Insert"
[[ $(differ "$LAB_SCRATCH/empty.png" "$LAB_SCRATCH/insert.png") == 0 ]] || fail "Insert reached the program"
# L starts a link; Home drops it
keys l
label_shot "$LAB_SCRATCH/started.png"
[[ $(differ "$LAB_SCRATCH/empty.png" "$LAB_SCRATCH/started.png") != 0 ]] || fail "L started no link"
keys Home
label_shot "$LAB_SCRATCH/home.png"
[[ $(differ "$LAB_SCRATCH/empty.png" "$LAB_SCRATCH/home.png") == 0 ]] || fail "Home left the link start"

# the square's links by L: 1-2, 2-3, 3-4, 4-1, as the plan road draws them
times 16 Up; keys l
times 16 Right; keys l l
times 16 Down; keys l l
times 16 Left; keys l l
times 16 Up; keys l
# 2-4 drawn across and taken away by Delete, Delete
times 16 Right; keys l; times 16 Down; times 16 Left; keys l
keys Delete; times 16 Up; times 16 Right; keys Delete
# a fifth node, taken away by Backspace
times 8 Up; times 8 Left; times 8 Up
keys space BackSpace
times 8 Down; times 8 Right; times 8 Down; times 16 Left # on node 1
shot 01-graph 0

cpl_square_weights
keys F5
cpl_square_paths
cpl_square_requirements

# the paths table, as the plan road fills it; the plan is admissible
cpl_square_table
# F4 lists the paths; F3 and F10 on the residue row ask for a path row
keys F4
expect_box "the stored paths" 02-paths
keys F3
expect_box "pick a path row (F3)" 02-pick-row
keys F10
expect_box "pick a path row (F10)" 02-pick-row-10
keys F2
expect_box "ПРК допустим. Покажите преподавателю." 02-admissible

# F1 and back
keys F1
help=$(wait_window '^Справка по клавишам$' 5) || fail "F1 showed no key help"
xdotool windowfocus --sync "$main"
sleep 0.3

report="$LAB_SCRATCH/linkkey_report.pdf"
lab_save_report "$report"
expect_box "Отчёт сохранён" 03-saved
cp "$report" "$LAB_ARTIFACTS/"
text=$(pdftotext -layout "$report" - | tr -s ' \n' '  ')
for want in "Рисунок 1 — Граф сети" "ПРК допустим" "или клавишей L"; do
    grep -qF -- "$want" <<<"$text" || fail "the report does not say \"$want\""
done
[[ $(grep -cx Insert "$LAB_GRABBED") -eq 1 ]] || fail "the other client got Insert $(grep -cx Insert "$LAB_GRABBED") times"

lab_stop
echo "PASS"
