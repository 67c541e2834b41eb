#!/usr/bin/env bash
# Screenshots of every window of the real reliabilitylab, driven by real clicks
# and keys under its own Xvfb: title, information window and literature list,
# entry screen with a red caption, menu with a page, the test (first question,
# a question with a picture, the result), the work window before and after a
# calculation, the six matrix grids, the editor in both modes, the hint window
# and the comparison window with two experiments.
#
# Usage: tools/screenshots/reliabilitylab.sh OUTDIR [1|2]
#   1 (default): a 1024x768 screen; 2: a 2048x1536 screen with QT_SCALE_FACTOR=2.
#   The program is started from $LAB_RUN_DIR, or build/run of the repository.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)

if [[ $# -lt 1 || $# -gt 2 || ! "${2:-1}" =~ ^[12]$ ]]; then
    echo "usage: $0 OUTDIR [1|2]" >&2
    exit 2
fi
out=$(mkdir -p "$1" && cd "$1" && pwd)
scale=${2:-1}

if [[ -z "${LAB_SHOTS_INNER:-}" ]]; then
    screen="1024x768x24"
    [[ $scale == 2 ]] && screen="2048x1536x24"
    LAB_SHOTS_INNER=1 exec xvfb-run -a -s "-screen 0 $screen -nolisten tcp" bash "$0" "$out" "$scale"
fi

run=${LAB_RUN_DIR:-$repo/build/run}
[[ -x "$run/reliabilitylab" ]] || { echo "no reliabilitylab in $run" >&2; exit 1; }

log=$(mktemp)
pid=""
cleanup() {
    if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" || true; fi
    rm -f "$log"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    import -window root "$out/failure.png" || true
    cat "$log" >&2 || true
    exit 1
}

cd "$run"
if [[ $scale == 2 ]]; then export QT_SCALE_FACTOR=2; else unset QT_SCALE_FACTOR; fi
./reliabilitylab >"$log" 2>&1 &
pid=$!

# Waits (up to 60 s) for a visible window whose name matches the pattern $1,
# makes it the current one (X, Y, WIDTH, HEIGHT) and prints nothing.
use() {
    local id
    id=$(timeout 60 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1) ||
        fail "no window '$1'"
    [[ -n "$id" ]] || fail "no window '$1'"
    eval "$(xdotool getwindowgeometry --shell "$id")"
    WIN=$id
}
gone() {
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    fail "window '$1' stayed open"
}
# Clicks at the client point ($1, $2) in logical pixels of the current window.
click() {
    xdotool mousemove $((X + scale * $1)) $((Y + scale * $2))
    sleep 0.15
    xdotool click "${3:-1}"
    sleep 0.35
}
type_text() {
    xdotool type --delay 40 "$1"
    sleep 0.3
}
# Saves the current window (or, with "screen", the whole screen) as $1.png.
shot() {
    sleep "${3:-0.6}"
    if [[ "${2:-}" == screen ]]; then
        import -window root "$out/$1.png"
    else
        import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$1.png"
    fi
    echo "$out/$1.png"
}

main="^Лабораторная работа по теме: Структурная надёжность сети\$"
use "$main"
sleep 1
shot 01_title

# the information window and its literature list
click 394 553 # О программе
use "^О программе\$"
shot 02_information
click 204 415 # Список рекомендуемой литературы
shot 03_literature
click 204 415
click 495 415 # Закрыть
use "$main"

# entry screen: a surname without a group turns the group's caption red
click 152 553 # Начать работу
type_text "Иванов"
click 370 377 # Продолжить
shot 04_entry_red
click 496 262
type_text "ИКТ-11"
click 370 377
shot 05_menu

# pages: the page engine may make the window's native window anew
click 104 44 # Основные понятия
sleep 5
use "$main"
shot 06_page_basics 1
click 364 44 # Методические указания
sleep 3
use "$main"
shot 07_page_method 1

# the test: the first question, a question with a picture, the result
click 492 44 # Тест
use "^Тест по теме: Структурная надёжность сети\$"
shot 08_test_question1
click 200 156 # first answer
shot 09_test_ticked 0.3
click 344 440 # Далее
click 344 440
click 344 440 # the fourth question has a picture
shot 10_test_picture
for _ in $(seq 4 20); do click 344 440; done
shot 11_test_result

# the work window, empty
use "$main"
click 596 44 # Выполнение работы
use "^Выполнение работы\$"
shot 12_work_empty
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
use "^Редактирование сети \\(Опыт N1\\)\$"
sleep 0.5
draw_plan "150 150 350 120 560 260 300 400 120 380" ""
shot 13_editor_stations
# a station at a known plan point (400, 250): its picture is centred there
click 402 250
shot 14_editor_station_400_250 0.5
click 402 250 3 # removed again
click 154 560 # Добавление/удаление соед. путей
for pair in "150 150 350 120" "350 120 560 260" "560 260 300 400" "300 400 120 380" "120 380 150 150" "350 120 300 400"; do
    read -r ax ay bx by <<<"$pair"
    click $((2 + ax)) "$ay"
    click $((2 + bx)) "$by"
done
click 152 150 # a first station chosen, waiting for the second
shot 15_editor_links
click 84 552 # Подсказка
use "^Подсказка\$"
hint=$WIN
shot 16_hint
use "^Редактирование сети \\(Опыт N1\\)\$"
shot 17_editor_hint screen
click 416 549 # Завершить
gone "^Редактирование сети"

# K digits, then trials and rank if given (a key in the rank field starts a
# new series, so later points of a series only change K).
calc() {
    use "^Выполнение работы\$"
    click 320 325
    xdotool key ctrl+a BackSpace
    type_text "$1"
    if [[ $# -eq 3 ]]; then
        click 320 349
        xdotool key ctrl+a BackSpace
        type_text "$2"
        click 320 373
        xdotool key ctrl+a BackSpace
        type_text "$3"
    fi
    click 390 349 # Расcчитать
    sleep 0.5
}
use "^Выполнение работы\$"
calc 95 200 3
calc 80
calc 60
shot 18_work_calculated
names=(smezhnosti rasstoyaniy koef_gotovnosti ispytaniy rang svyazey)
for i in 0 1 2 3 4 5; do
    click 75 $((421 + 26 * i))
    shot "19_matrix_$((i + 1))_${names[i]}" 0.3
done

# experiment 2: another plan, two calculations
click 560 21 # the experiment's combo box
xdotool key Down # its next item, "Опыт N2"
sleep 0.5
click 250 21
use "^Редактирование сети \\(Опыт N2\\)\$"
sleep 0.5
draw_plan "200 100 500 100 650 300 400 450" "0 1 1 2 2 3 3 0 0 2"
click 416 549
gone "^Редактирование сети"
use "^Выполнение работы\$"
calc 90 300 2
calc 70
shot 20_work_experiment2

click 530 287 # Сравнение результатов
use "^Сравнение результатов\$"
shot 21_comparison
click 322 20 # Изменить, experiment 1
gone "^Сравнение результатов\$"
use "^Выполнение работы\$"
shot 22_work_back_to_1
echo "screenshots in $out"
