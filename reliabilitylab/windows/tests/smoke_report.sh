#!/usr/bin/env bash
# The report on the real reliabilitylab under Xvfb: entry screen, a network of
# three stations, a calculation, then Ctrl+S in the work window, a path typed
# into the save dialog's file name field and Enter; the PDF must be there with
# the student's surname and group (typed in Latin letters, which xdotool types
# reliably) and the experiment's K.
set -euo pipefail

# shellcheck source=../../../cmake/smoke_common.sh
source "${LAB_SOURCE_DIR:?}/cmake/smoke_common.sh"
command -v pdftotext >/dev/null || fail "pdftotext (poppler-utils) is not installed"

cd "$LAB_RUN_DIR"
HOME="$work" ./reliabilitylab >"$work/out.log" 2>&1 &
pid=$!

use_window() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
}
click() {
    xdotool mousemove $((X + $1)) $((Y + $2))
    sleep 0.15
    xdotool click "${3:-1}"
    sleep 0.3
}
shot() {
    sleep 0.4
    import -window root "$LAB_ARTIFACTS/$1.png"
}
count_colour() {
    local w=${2%%x*} rest=${2#*x}
    local h=${rest%%+*} xy=${rest#*+}
    local cx=${xy%%+*} cy=${xy#*+}
    convert "$LAB_ARTIFACTS/$1.png" -crop "${w}x${h}+$((X + cx))+$((Y + cy))" +repage \
        -format %c histogram:info:- | grep -i "$3" | awk -F: '{s += $1} END {print s + 0}'
}

main=$(wait_window "^Лабораторная работа по теме: Структурная надёжность сети\$" 60) ||
    fail "the main window did not appear"
use_window "$main"
sleep 0.5
shot 01_title

# entry screen and menu
click 152 553 # Начать работу
xdotool type --delay 30 "Ivanov"
click 496 262 # group field
xdotool type --delay 30 "IKT-11"
click 370 377 # Продолжить
shot 02_menu
click 596 44 # Выполнение работы

form4=$(wait_window "^Выполнение работы\$" 10) || fail "the work window did not open"
use_window "$form4"
shot 03_work
[[ "$(count_colour 03_work 395x270+8+40 '#00FFFF')" -gt 90000 ]] || fail "the plan preview is not shown"

# the editor: three stations, then two links
click 250 21 # Редактировать план сети
form5=$(wait_window "^Редактирование сети \\(Опыт N1\\)\$" 10) || fail "the editor did not open"
use_window "$form5"
sleep 0.5
stations=("152 150" "352 150" "552 300") # client points of the plan area at (2, 0)
for s in "${stations[@]}"; do
    # shellcheck disable=SC2086
    click $s
done
click 154 560 # Добавление/удаление соед. путей
click 152 150
click 352 150
click 352 150
click 552 300
sleep 0.5
shot 04_editor
[[ "$(count_colour 04_editor 360x170+180+140 '#FF0000')" -gt 200 ]] || fail "the editor shows no links"
click 416 549 # Завершить
wait_gone "^Редактирование сети" || fail "the editor did not close"

# K, N and L, then the calculation
use_window "$form4"
sleep 0.5
shot 05_work_plan
[[ "$(count_colour 05_work_plan 395x270+8+40 '#FF0000')" -gt 150 ]] || fail "the preview shows no links"
click 320 325 # Edit1
xdotool type --delay 30 "95"
click 320 349 # Edit3
xdotool type --delay 30 "200"
click 320 373 # Edit2
xdotool type --delay 30 "2"
click 390 349 # Расcчитать
shot 06_calculated


# Ctrl+S: the save dialog with the file name field taking the keys
use_window "$form4"
xdotool key ctrl+s
dialog=$(wait_window "^Сохранить отчёт в PDF…\$" 10) || fail "Ctrl+S opened no save dialog"
sleep 0.5
shot 07_save_dialog
report="$work/lab_report.pdf"
xdotool key ctrl+a
xdotool type --delay 20 "$report"
xdotool key Return
for _ in $(seq 1 50); do
    [[ -s "$report" ]] && break
    sleep 0.2
done
[[ -s "$report" ]] || fail "no report at $report"
wait_gone "^Сохранить отчёт в PDF…\$" || fail "the save dialog stayed open"
shot 08_saved
cp "$report" "$LAB_ARTIFACTS/"
text=$(pdftotext -layout "$report" -)
printf '%s\n' "$text" >"$LAB_ARTIFACTS/lab_report.txt"
for want in "Фамилия: *Ivanov" "Группа: *IKT-11" "Опыт N1" "Выводы"; do
    grep -Eq "$want" <<<"$text" || fail "the report does not say \"$want\""
done
grep -Eq "0[,.]95" <<<"$text" || fail "the report does not show K = 0,95"
echo "PASS"
