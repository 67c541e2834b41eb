#!/usr/bin/env bash
# Screenshots of every window of the real reliabilitylab, driven by real clicks
# and keys under its own Xvfb: title, information window and literature list,
# entry screen with a red caption, menu with a page, the test (first question,
# a question with a picture, the result), the work window before and after a
# calculation, the six matrix grids, the editor in both modes, the hint window
# and the comparison window with two experiments, the method page beside the
# work window (F1).
#
# Usage: tools/screenshots/reliabilitylab.sh OUTDIR [1|2]
#   1 (default): a 1024x768 screen; 2: a 2048x1536 screen with QT_SCALE_FACTOR=2.
#   The program is started from $LAB_RUN_DIR, or build/run of the repository.
set -euo pipefail

# shellcheck source=../xvfb/labdrive.sh
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb/labdrive.sh"
lab_screenshots reliabilitylab "$@"
LAB_PAUSE=0.35 LAB_SHOT_PAUSE=0.6

lab_start reliabilitylab
gone() { wait_gone "$1" || fail "window '$1' stayed open"; }

main="^Лабораторная работа по теме: Структурная надёжность сети\$"
find_window "$main"
sleep 1
shot_window 01_title

# the information window and its literature list
click 394 553 # О программе
find_window "^О программе\$"
shot_window 02_information
click 204 415 # Список рекомендуемой литературы
shot_window 03_literature
click 204 415
click 495 415 # Закрыть
find_window "$main"

# entry screen: a surname without a group turns the group's caption red
click 152 553 # Начать работу
type_text "Иванов" 40
click 370 377 # Продолжить
shot_window 04_entry_red
click 496 262
type_text "ИКТ-11" 40
click 370 377
shot_window 05_menu

# pages: the page engine may make the window's native window anew
click 104 44 # Основные понятия
sleep 5
find_window "$main"
shot_window 06_page_basics
click 364 44 # Методические указания
sleep 3
find_window "$main"
shot_window 07_page_method

# the test: the first question, a question with a picture, the result
click 492 44 # Тест
find_window "^Тест по теме: Структурная надёжность сети\$"
shot_window 08_test_question1
click 200 156 # first answer
shot_window 09_test_ticked
click 344 440 # Далее
click 344 440
click 344 440 # the fourth question has a picture
shot_window 10_test_picture
for _ in $(seq 4 20); do click 344 440; done
shot_window 11_test_result

# the work window, empty
find_window "$main"
click 596 44 # Выполнение работы
find_window "^Выполнение работы\$"
shot_window 12_work_empty
work=$WIN

# Draws the stations (client points of the plan area) and joins the pairs.
# $1: list of "x y"; $2: list of "i j" (indices into $1, from 0).
draw_plan() {
    local -a st lk
    read -r -a st <<<"$1"
    read -r -a lk <<<"$2"
    local i
    for ((i = 0; i < ${#st[@]}; i += 2)); do click $((2 + st[i])) "${st[i + 1]}"; done
    [[ ${#lk[@]} -gt 0 ]] || return 0
    click 154 560 # Добавление/удаление соед. путей
    for ((i = 0; i < ${#lk[@]}; i += 2)); do
        local a=$((2 * lk[i])) b=$((2 * lk[i + 1]))
        click $((2 + st[a])) "${st[a + 1]}"
        click $((2 + st[b])) "${st[b + 1]}"
    done
}

# experiment 1 in the editor: stations, then links, the hint window shown
click 250 21 # Редактировать план сети
find_window "^Редактирование сети \\(Опыт N1\\)\$"
sleep 0.5
draw_plan "150 150 350 120 560 260 300 400 120 380" ""
shot_window 13_editor_stations
# a station at a known plan point (400, 250): its picture is centred there
click 402 250
shot_window 14_editor_station_400_250
click_button 3 402 250 # removed again
click 154 560 # Добавление/удаление соед. путей
for pair in "150 150 350 120" "350 120 560 260" "560 260 300 400" "300 400 120 380" "120 380 150 150" "350 120 300 400"; do
    read -r ax ay bx by <<<"$pair"
    click $((2 + ax)) "$ay"
    click $((2 + bx)) "$by"
done
click 152 150 # a first station chosen, waiting for the second
shot_window 15_editor_links
click 84 552 # Подсказка
find_window "^Подсказка\$"
hint=$WIN
shot_window 16_hint
find_window "^Редактирование сети \\(Опыт N1\\)\$"
shot 17_editor_hint
click 416 549 # Завершить
gone "^Редактирование сети"

# K digits, then trials and rank if given (a key in the rank field starts a
# new series, so later points of a series only change K).
calc() {
    find_window "^Выполнение работы\$"
    click 320 325
    xdotool key ctrl+a BackSpace
    type_text "$1" 40
    if [[ $# -eq 3 ]]; then
        click 320 349
        xdotool key ctrl+a BackSpace
        type_text "$2" 40
        click 320 373
        xdotool key ctrl+a BackSpace
        type_text "$3" 40
    fi
    click 390 349 # Расcчитать
    sleep 0.5
}
find_window "^Выполнение работы\$"
calc 95 200 3
calc 80
calc 60
shot_window 18_work_calculated
names=(smezhnosti rasstoyaniy koef_gotovnosti ispytaniy rang svyazey)
for i in 0 1 2 3 4 5; do
    click 75 $((421 + 26 * i))
    shot_window "19_matrix_$((i + 1))_${names[i]}"
done

# experiment 2: another plan, two calculations
click 560 21 # the experiment's combo box
xdotool key Down # its next item, "Опыт N2"
sleep 0.5
click 250 21
find_window "^Редактирование сети \\(Опыт N2\\)\$"
sleep 0.5
draw_plan "200 100 500 100 650 300 400 450" "0 1 1 2 2 3 3 0 0 2"
click 416 549
gone "^Редактирование сети"
find_window "^Выполнение работы\$"
calc 90 300 2
calc 70
shot_window 20_work_experiment2

click 530 287 # Сравнение результатов
find_window "^Сравнение результатов\$"
shot_window 21_comparison
click 322 20 # Изменить, experiment 1
gone "^Сравнение результатов\$"
find_window "^Выполнение работы\$"
shot_window 22_work_back_to_1

# F1: the method page beside the work window, at its section
xdotool windowfocus --sync "$WIN"
keys F1
find_window "^Методические указания\$"
shot 23_method_beside_work 3
xdotool windowfocus --sync "$WIN"
keys Escape
gone "^Методические указания\$"
echo "screenshots in $LAB_OUT"
