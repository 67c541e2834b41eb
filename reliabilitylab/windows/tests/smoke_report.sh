#!/usr/bin/env bash
# The report on the real reliabilitylab under Xvfb: entry screen, a network of
# three stations, a calculation, then Ctrl+S in the work window, a path typed
# into the save dialog's file name field and Enter; the PDF must be there with
# the student's surname and group (typed in Latin letters, which xdotool types
# reliably), the knowledge test's result (the test is answered to its end
# first), the sections of the report and the experiment's K.
set -euo pipefail

# shellcheck source=../../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
lab_init "${LAB_ARTIFACTS:?}"
command -v pdftotext >/dev/null || fail "pdftotext (poppler-utils) is not installed"
lab_start reliabilitylab

main=$(wait_window "^Лабораторная работа по теме: Структурная надёжность сети\$" 60) ||
    fail "the main window did not appear"
use_window "$main"
shot 01_title 0.9

# entry screen and menu
click 152 553 # Начать работу
type_text "Ivanov"
click 496 262 # group field
type_text "IKT-11"
click 370 377 # Продолжить

# the knowledge test, answered to its end: its result goes into the report
click 492 44 # Тест
test=$(wait_window "^Тест по теме: Структурная надёжность сети\$" 10) || fail "the test window did not open"
use_window "$test"
for _ in $(seq 1 30); do click 344 440; done # Далее
shot 01b_test_result 0.5
use_window "$main"
click 596 44 # Выполнение работы
form4=$(wait_window "^Выполнение работы\$" 10) || fail "the work window did not open"
use_window "$form4"

# the editor: three stations, then two links
click 250 21 # Редактировать план сети
form5=$(wait_window "^Редактирование сети \\(Опыт N1\\)\$" 10) || fail "the editor did not open"
use_window "$form5"
sleep 0.5
for s in "152 150" "352 150" "552 300"; do
    # shellcheck disable=SC2086
    click $s
done
click 154 560 # Добавление/удаление соед. путей
click 152 150
click 352 150
click 352 150
click 552 300
click 416 549 # Завершить
wait_gone "^Редактирование сети" || fail "the editor did not close"

# K, N and L, then the calculation
use_window "$form4"
sleep 0.5
click 320 325 # Edit1
type_text 95
click 320 349 # Edit3
type_text 200
click 320 373 # Edit2
type_text 2
click 390 349 # Расcчитать
shot 02_calculated

# Ctrl+S: the save dialog with the file name field taking the keys
keys ctrl+s
wait_window "^Сохранить отчёт в PDF…\$" 10 >/dev/null || fail "Ctrl+S opened no save dialog"
shot 03_save_dialog 0.5
report="$LAB_SCRATCH/lab_report.pdf"
keys ctrl+a
type_text "$report" 20
keys Return
for _ in $(seq 1 50); do
    [[ -s "$report" ]] && break
    sleep 0.2
done
[[ -s "$report" ]] || fail "no report at $report"
wait_gone "^Сохранить отчёт в PDF…\$" || fail "the save dialog stayed open"
shot 04_saved
cp "$report" "$LAB_ARTIFACTS/"
text=$(pdftotext -layout "$report" -)
printf '%s\n' "$text" >"$LAB_ARTIFACTS/lab_report.txt"
for want in "Выполнил: студент группы IKT-11, Ivanov" "Цель работы" "Исходные данные" "Порядок выполнения" \
    "Результат теста" "Набранно баллов: " "Процент правильных ответов: " "Опыт N1" "Рисунок 1 — " "Таблица 1 — " \
    "Выводы"; do
    grep -Eq "$want" <<<"$text" || fail "the report does not say \"$want\""
done
grep -Eq "0[,.]95" <<<"$text" || fail "the report does not show K = 0,95"
echo "PASS"
