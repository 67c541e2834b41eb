#!/usr/bin/env bash
# The whole lab road on the real reliabilitylab under Xvfb, by real clicks and
# keys: entry screen, menu, work window, the editor with three stations and two
# links, K, N and L, "Расcчитать"; the chart must show curves in the colours of
# rank steps 1 and 2, and the comparison window experiment 1. At the end the
# editor is opened again and the program's processor use over 10 s of idling
# is measured and written to $LAB_ARTIFACTS/idle_cpu.txt.
set -euo pipefail

# shellcheck source=../../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
lab_init "${LAB_ARTIFACTS:?}"
lab_start reliabilitylab

rl_main_window
shot 01_title 0.9

# entry screen and menu
rl_sign_in "Иванов" "ИКТ-11"
shot 02_menu
rl_work_window
shot 03_work
[[ "$(count_colour 03_work 395x270+8+40 '#00FFFF')" -gt 90000 ]] || fail "the plan preview is not shown"

# the editor: three stations, then two links
rl_editor_window
rl_three_stations
sleep 0.5
shot 04_editor
[[ "$(count_colour 04_editor 360x170+180+140 '#FF0000')" -gt 200 ]] || fail "the editor shows no links"
rl_editor_done

# K, N and L, then the calculation
use_window "$form4"
sleep 0.5
shot 05_work_plan
[[ "$(count_colour 05_work_plan 395x270+8+40 '#FF0000')" -gt 150 ]] || fail "the preview shows no links"
rl_experiment 95 200 2
shot 06_calculated

# the chart panel at (434, 316): curves of rank steps 1 (red) and 2 (lime) in
# the plot area below the legend (whose frame is red too)
red=$(count_colour 06_calculated 350x195+434+344 '#FF0000')
lime=$(count_colour 06_calculated 350x195+434+344 '#00FF00')
echo "chart: $red red and $lime lime pixels"
[[ "$red" -gt 150 ]] || fail "no curve of rank step 1 on the chart ($red red pixels)"
[[ "$lime" -gt 150 ]] || fail "no curve of rank step 2 on the chart ($lime lime pixels)"

# the comparison window with experiment 1 in the top left quarter
click 530 287 # Сравнение результатов
form7=$(wait_window "^Сравнение результатов\$" 10) || fail "the comparison window did not open"
use_window "$form7"
shot 07_comparison
red=$(count_colour 07_comparison 350x195+8+60 '#FF0000')
lime=$(count_colour 07_comparison 350x195+8+60 '#00FF00')
blue=$(count_colour 07_comparison 350x25+8+8 '#0000FF')
echo "comparison quarter 1: $red red, $lime lime pixels, header $blue blue pixels"
[[ "$red" -gt 150 && "$lime" -gt 150 ]] || fail "experiment 1's chart is not in the comparison window"
[[ "$blue" -gt 20 ]] || fail "experiment 1's header is not shown"
for q in "432 32" "8 320" "432 320"; do
    read -r qx qy <<<"$q"
    [[ "$(count_colour 07_comparison "350x250+$qx+$qy" '#000000')" -lt 400 ]] ||
        fail "the quarter at $qx,$qy shows a chart of an experiment never calculated"
done

# Изменить in quarter 1 leads back to the work window
click 322 20
wait_gone "^Сравнение результатов\$" || fail "Изменить did not hide the comparison window"
use_window "$form4"

# idle: the work window and the editor open
click 250 21 # Редактировать план сети
form5=$(wait_window "^Редактирование сети \\(Опыт N1\\)\$" 10) || fail "the editor did not open again"
sleep 2
shot 08_idle
ticks=$(getconf CLK_TCK)
read_cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(read_cpu)
s0=$(date +%s.%N)
sleep 10
t1=$(read_cpu)
s1=$(date +%s.%N)
alive || fail "the program ended while idle"
percent=$(awk -v a="$t0" -v b="$t1" -v s="$s0" -v e="$s1" -v hz="$ticks" \
    'BEGIN {printf "%.2f", 100 * (b - a) / hz / (e - s)}')
echo "idle with the work window and the editor open: ${percent} % of one core over 10 s" |
    tee "$LAB_ARTIFACTS/idle_cpu.txt"

# SIGTERM (a desktop logout) ends the program as a normal close does
kill -TERM "$pid"
wait_exit 30 || fail "the program still runs 30 s after SIGTERM"
[[ $LAB_RC -eq 0 ]] || fail "the program ended with status $LAB_RC"
echo "PASS"
