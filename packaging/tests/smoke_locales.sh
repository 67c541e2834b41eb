#!/usr/bin/env bash
# Each program started under the Russian locale and under the C locale: its
# window must open and look the same under both. reliabilitylab also does one
# calculation on a link of 100 km with K = 0.99: the availability matrix and
# the comparison window then show the real with the locale's decimal
# separator ("0,99" under ru_RU, "0.99" under C), so those places must differ
# between the two runs while the integer lengths must not. The screenshots
# (whole screen and the cells compared) are kept in $LAB_ARTIFACTS.
set -uo pipefail

# shellcheck source=../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
: "${LAB_RUN_DIR:?}"
lab_init "${LAB_ARTIFACTS:?}"
rm -f "$LAB_OUT"/*.png "$LAB_OUT"/*.log
LAB_HOVER=0.1 LAB_SHOT_PAUSE=0.3
# Titles from _NET_WM_NAME: under the C locale the toolkit writes the old
# WM_NAME property in Latin-1, which xdotool's name search would see.
LAB_NET_TITLES=1

launch() { lab_start -l "${2}_$3" "$2" LC_ALL="$1" LANG="$1"; }
stop() { lab_stop; }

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

# Number of pixels in which the pictures $1 and $2 differ.
pixels() { differ "$LAB_OUT/$1.png" "$LAB_OUT/$2.png"; }
same() {
    local n
    n=$(pixels "$1" "$2")
    echo "$1 / $2: $n pixels differ"
    [[ "$n" == 0 ]] || bad "$1 and $2 differ in $n pixels"
}
other() {
    local n
    n=$(pixels "$1" "$2")
    echo "$1 / $2: $n pixels differ"
    [[ "$n" =~ ^[0-9]+$ && "$n" -gt 0 ]] || bad "$1 and $2 are the same: the decimal separator does not follow the locale"
}
if [[ $LAB_FAILURES -eq 0 ]]; then
    same rl_ru_title_window rl_C_title_window
    same cpl_ru_window cpl_C_window
    same cb_ru_window cb_C_window
    same rl_ru_length_cell rl_C_length_cell
    other rl_ru_availability_cell rl_C_availability_cell
    other rl_ru_comparison_header rl_C_comparison_header
fi

lab_end smoke_locales
