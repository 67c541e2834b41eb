#!/usr/bin/env bash
# Each program started under the Russian locale and under the C locale: its
# window must open and look the same under both. reliabilitylab also does one
# calculation on a link of 100 km with K = 0.99: the availability matrix and
# the comparison window then show the real with the locale's decimal
# separator ("0,99" under ru_RU, "0.99" under C), so those places must differ
# between the two runs while the integer lengths must not. The screenshots
# (whole screen and the cells compared) are kept in $LAB_ARTIFACTS.
set -uo pipefail

: "${LAB_RUN_DIR:?}" "${LAB_ARTIFACTS:?}"
RUN=$LAB_RUN_DIR
ART=$LAB_ARTIFACTS
mkdir -p "$ART"
rm -f "$ART"/*.png "$ART"/*.log
pid=""
failures=0
cleanup() {
    if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null; fi
}
trap cleanup EXIT

bad() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
alive() { kill -0 "$pid" 2>/dev/null; }
# Visible windows of the program whose title matches the pattern $1. The
# title is read from _NET_WM_NAME: under the C locale the toolkit writes the
# old WM_NAME property in Latin-1, which xdotool's name search would see.
visible() {
    local w title
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        title=$(xprop -id "$w" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p')
        grep -qE -- "$1" <<<"$title" && echo "$w"
    done
}
wait_window() {
    local id
    for _ in $(seq 1 $(($2 * 10))); do
        id=$(visible "$1" | head -n 1)
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        alive || return 1
        sleep 0.1
    done
    return 1
}
use_window() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
click() {
    xdotool mousemove $((X + $1)) $((Y + $2))
    sleep 0.1
    xdotool click 1
    sleep "${3:-0.3}"
}
# Screenshot of the whole screen into $ART/$1.png.
shot() { sleep 0.3; import -window root "$ART/$1.png"; }
# Cuts the client rectangle w×h+x+y ($2) of the current window out of the
# screenshot $1 into $ART/$3.png.
crop() {
    local w=${2%%x*} rest=${2#*x}
    local h=${rest%%+*} xy=${rest#*+}
    convert "$ART/$1.png" -crop "${w}x${h}+$((X + ${xy%%+*}))+$((Y + ${xy#*+}))" +repage "$ART/$3.png"
}
# Number of pixels in which two pictures differ.
differ() { compare -metric AE "$ART/$1.png" "$ART/$2.png" null: 2>&1 | cut -d' ' -f1; }
# Ends the program.
stop() {
    if alive; then kill "$pid"; wait "$pid" 2>/dev/null; fi
    pid=""
}
launch() {
    local loc=$1 prog=$2
    cd "$RUN" || exit 1
    LC_ALL=$loc LANG=$loc "./$prog" >"$ART/${prog}_$3.log" 2>&1 &
    pid=$!
    cd - >/dev/null || exit 1
}

for loc in ${LAB_LOCALES:-ru_RU.UTF-8 C}; do
    tag=${loc%%_*}
    tag=${tag%%.*}

    # reliabilitylab: title screen, then one calculation.
    launch "$loc" reliabilitylab "$tag"
    main=$(wait_window "^Лабораторная работа по теме: Структурная надёжность сети\$" 30) ||
        { bad "$loc: reliabilitylab's main window did not open"; stop; continue; }
    use_window "$main"
    sleep 0.5
    shot "rl_${tag}_title"
    crop "rl_${tag}_title" 800x600+0+0 "rl_${tag}_title_window"
    click 152 553 # Начать работу
    xdotool type --delay 20 "Ivanov"
    click 496 262
    xdotool type --delay 20 "IKT-11"
    click 370 377 # Продолжить
    click 596 44  # Выполнение работы
    work=$(wait_window "^Выполнение работы\$" 10) || { bad "$loc: no work window"; stop; continue; }
    use_window "$work"
    click 250 21 # Редактировать план сети
    editor=$(wait_window "^Редактирование сети" 10) || { bad "$loc: no editor"; stop; continue; }
    use_window "$editor"
    sleep 0.3
    # two stations 788 pixels apart (100 km; the plan area starts at x = 2)
    click 52 45
    click 692 505
    click 154 560 # Добавление/удаление соед. путей
    click 52 45
    click 692 505
    click 416 549 # Завершить
    use_window "$work"
    click 320 325 && xdotool type "99"
    click 320 349 && xdotool type "20"
    click 320 373 && xdotool type "1"
    click 390 349 # Расcчитать
    [[ -n "$(visible "^Структурная надёжность сети\$")" ]] && bad "$loc: a message came up at the calculation"
    click 75 447 0.5 # Расстояний
    shot "rl_${tag}_lengths"
    crop "rl_${tag}_lengths" 24x13+199+418 "rl_${tag}_length_cell"
    click 75 473 0.5 # Коэф-тов гот-ти
    shot "rl_${tag}_availabilities"
    crop "rl_${tag}_availabilities" 24x13+199+418 "rl_${tag}_availability_cell"
    click 530 287 # Сравнение результатов
    comparison=$(wait_window "^Сравнение результатов\$" 10) || { bad "$loc: no comparison window"; stop; continue; }
    use_window "$comparison"
    shot "rl_${tag}_comparison"
    crop "rl_${tag}_comparison" 350x25+8+8 "rl_${tag}_comparison_header"
    stop

    # channelplanlab and coursebook: the window opens.
    launch "$loc" channelplanlab "$tag"
    main=$(wait_window "^ПРК\$" 30) || { bad "$loc: channelplanlab's window did not open"; stop; continue; }
    use_window "$main"
    sleep 0.5
    shot "cpl_${tag}"
    crop "cpl_${tag}" "${WIDTH}x${HEIGHT}+0+0" "cpl_${tag}_window"
    stop

    launch "$loc" coursebook "$tag"
    main=$(wait_window "^Учебник по курсу" 30) || { bad "$loc: coursebook's window did not open"; stop; continue; }
    use_window "$main"
    sleep 1
    shot "cb_${tag}"
    crop "cb_${tag}" "${WIDTH}x${HEIGHT}+0+0" "cb_${tag}_window"
    stop
done

same() {
    local n
    n=$(differ "$1" "$2")
    echo "$1 / $2: $n pixels differ"
    [[ "$n" == 0 ]] || bad "$1 and $2 differ in $n pixels"
}
other() {
    local n
    n=$(differ "$1" "$2")
    echo "$1 / $2: $n pixels differ"
    [[ "$n" =~ ^[0-9]+$ && "$n" -gt 0 ]] || bad "$1 and $2 are the same: the decimal separator does not follow the locale"
}
if [[ $failures -eq 0 ]]; then
    same rl_ru_title_window rl_C_title_window
    same cpl_ru_window cpl_C_window
    same cb_ru_window cb_C_window
    same rl_ru_length_cell rl_C_length_cell
    other rl_ru_availability_cell rl_C_availability_cell
    other rl_ru_comparison_header rl_C_comparison_header
fi

if [[ $failures -gt 0 ]]; then
    echo "smoke_locales: $failures check(s) failed"
    exit 1
fi
echo "smoke_locales: all checks passed"
