#!/usr/bin/env bash
# Drives the real channelplanlab under Xvfb with key presses only: a graph of
# four nodes, the weights, two pairs with three paths, the requirements, the
# amounts and residues in the paths table, and the plan check, first
# admissible, then with an overloaded link. The message boxes are
# photographed (their texts are checked by the window tests); the verdicts
# are told apart by the paths table, which grows by one row only after
# "ПРК недопустим. Пересчитайте.". The report of the inadmissible plan is
# saved with Ctrl+S and read back with pdftotext and pdftoppm.
set -euo pipefail

# shellcheck source=../../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
lab_init "${LAB_ARTIFACTS:?}"
command -v pdftotext >/dev/null || fail "pdftotext (poppler-utils) is not installed"
lab_start channelplanlab

main=$(wait_window '^ПРК$' 30) || fail "the main window did not appear"
xdotool windowfocus --sync "$main"
sleep 0.5

# The paths table's place on the screen, photographed into $1.
table_shot() { import -window root -crop 345x505+392+8 +repage "$1"; }

# A message box (it has the program's name for a title) must come up; it is
# photographed and closed with OK.
expect_box() {
    local rc=0
    answer_box '^ПРК$' 1 "$2" || rc=$?
    [[ $rc -ne 1 ]] || fail "no message box for \"$1\""
    [[ $rc -ne 2 ]] || fail "the message box \"$1\" did not close"
    xdotool windowfocus --sync "$main"
    sleep 0.2
}

# The graph: nodes 1 (190, 250), 2 (270, 250), 3 (270, 330), 4 (190, 330);
# links 1-2, 2-3, 3-4, 4-1, each 80 pixels (16 steps) long.
cpl_square_nodes
times 16 Up; keys Insert
times 16 Right; keys Insert Insert
times 16 Down; keys Insert Insert
times 16 Left; keys Insert Insert
times 16 Up; keys Insert
shot 01-graph 0

# Weights 10 on every link.
cpl_square_weights
keys F5

# Paths 1-2-3 and 1-4-3 (pair 1 -> 3) and 2-3-4 (pair 2 -> 4); the cursor is on node 1.
cpl_square_paths
shot 02-paths 0

# Requirements 8 for 1 -> 3 and 5 for 2 -> 4.
cpl_square_requirements

# The paths table, filled as an admissible plan.
cpl_square_table
shot 03-table 0
table_shot "$LAB_SCRATCH/before.png"
keys F2
expect_box "ПРК допустим. Покажите преподавателю." 04-admissible
table_shot "$LAB_SCRATCH/after.png"
[[ $(differ "$LAB_SCRATCH/before.png" "$LAB_SCRATCH/after.png") == 0 ]] || fail "the admissible plan changed the table"

# Pair 2 -> 4 now needs 7: links 2-3 and 3-4 carry 11 over their weight of 10.
keys F7
cell 7
keys F8
keys Up Left; cell 7
keys Left; cell 7
keys Down; cell -1
keys Right; cell -1
table_shot "$LAB_SCRATCH/before.png"
keys F2
expect_box "ПРК недопустим. Пересчитайте." 05-inadmissible
shot 06-new-row 0
table_shot "$LAB_SCRATCH/after.png"
[[ $(differ "$LAB_SCRATCH/before.png" "$LAB_SCRATCH/after.png") != 0 ]] || fail "the inadmissible plan added no row"
# Ctrl+S: the report of the inadmissible plan, read back. The verdict names
# the overloaded links with their residues; the graph has no red.
report="$LAB_SCRATCH/plan_report.pdf"
lab_save_report "$report"
expect_box "Отчёт сохранён" 06b-report-saved
cp "$report" "$LAB_ARTIFACTS/"
text=$(pdftotext -layout "$report" - | tr -s ' \n' '  ')
for want in "Выполнил: студент группы" "Цель работы" "Исходные данные" "Рисунок 1 — Граф сети" \
    "Таблица 1 — Матрица весов линий связи" "Порядок выполнения" "Таблица 3 — Таблица путей" \
    "ПРК недопустим. Перегружены линии: 2–3 (остаток −1), 3–4 (остаток −1)." "Выводы"; do
    grep -qF -- "$want" <<<"$text" || fail "the report does not say \"$want\""
done
pdftoppm -png -r 60 -f 2 -l 2 -singlefile "$report" "$LAB_SCRATCH/graph_page"
red=$(convert "$LAB_SCRATCH/graph_page.png" -fx 'r>0.8 && g<0.3 && b<0.3' -format '%[fx:round(mean*w*h)]' info:)
[[ $red == 0 ]] || fail "the report's graph has $red red pixels"

# The new empty row takes the next attempt.
keys F2
expect_box "Введите все суммы колонок в последней строке матрицы" 07-fill-sums

# The help windows: F1 shows the keys, F4 there the algorithm.
keys F1
help=$(wait_window '^Справка по клавишам$') || fail "the key help window did not appear"
xdotool windowfocus --sync "$help"
keys F4
wait_window '^Алгоритм выполнения$' >/dev/null || fail "the algorithm window did not appear"
shot 08-help 0

alive || fail "the program ended"

# SIGTERM (a desktop logout) ends the program as a normal close does
kill -TERM "$pid"
wait_exit 30 || fail "the program still runs 30 s after SIGTERM"
[[ $LAB_RC -eq 0 ]] || fail "the program ended with status $LAB_RC"
echo "PASS"
