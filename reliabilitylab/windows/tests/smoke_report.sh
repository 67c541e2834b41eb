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

rl_main_window
shot 01_title 0.9

# entry screen and menu
rl_sign_in "Ivanov" "IKT-11"

# the knowledge test, answered to its end: its result goes into the report
click 492 44 # Тест
test=$(wait_window "^Тест по теме: Структурная надёжность сети\$" 10) || fail "the test window did not open"
use_window "$test"
for _ in $(seq 1 30); do click 344 440; done # Далее
shot 01b_test_result 0.5
use_window "$main"

# the work window and the editor: three stations, then two links
rl_work_window
rl_editor_window
rl_three_stations
rl_editor_done

# K, N and L, then the calculation
use_window "$form4"
sleep 0.5
rl_experiment 95 200 2
shot 02_calculated

# Ctrl+S: the save dialog with the file name field taking the keys, the
# report saved
report="$LAB_SCRATCH/lab_report.pdf"
lab_save_report "$report"
shot 04_saved
cp "$report" "$LAB_ARTIFACTS/"
text=$(pdftotext -layout "$report" -)
printf '%s\n' "$text" >"$LAB_ARTIFACTS/lab_report.txt"
for want in "Выполнил: студент группы IKT-11, Ivanov" "Цель работы" "Исходные данные" "Порядок выполнения" \
    "Результат теста" "Набрано баллов: [0-9]+ из [0-9]+" "Процент правильных ответов: " "Опыт N1" "Рисунок 1 — " "Таблица 1 — " \
    "Выводы"; do
    grep -Eq "$want" <<<"$text" || fail "the report does not say \"$want\""
done
grep -Eq "0[,.]95" <<<"$text" || fail "the report does not show K = 0,95"
echo "PASS"
