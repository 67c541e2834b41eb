#!/bin/bash
# The whole road of the real program by keys alone, no pointer event: title
# → entry → menu → work window → the editor, where a ring of four stations is
# drawn and joined on the plan by keys → two calculations → the comparison →
# Ctrl+S, the PDF read back. The focus is found by its name through AT-SPI
# (as a screen reader user hears it), buttons are pressed with Return.
set -euo pipefail

source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
lab_init "${LAB_ARTIFACTS:?}"
command -v pdftotext >/dev/null || fail "pdftotext (poppler-utils) is not installed"
lab_a11y_session || fail "no accessibility bus"
lab_start reliabilitylab

main=$(wait_window '^Лабораторная работа' 30) || fail "the main window did not appear"
xdotool windowfocus --sync "$main"
sleep 0.5
a11y_tab_to 'Начать работу' 3 || fail "Начать работу has no focus"
keys Return
a11y_tab_to 'Введите фамилию:' 0 || fail "the surname field has no focus after Начать работу"
type_text Ivanov
keys Tab
type_text IKT-11
keys Tab
a11y_tab_to 'Продолжить' 0 || fail "Tab does not lead to Продолжить"
keys Return
A11Y_WAIT=10 "${A11Y[@]}" find "$pid" 'push button' 'Выполнение работы' >/dev/null ||
    fail "Return on Продолжить did not show the menu"
a11y_tab_to 'Выполнение работы' 8 || fail "Выполнение работы is not reached by Tab"
keys Return

work=$(wait_window '^Выполнение работы$' 10) || fail "the work window did not open"
xdotool windowfocus --sync "$work"
sleep 0.5
a11y_tab_to '  Редактировать план сети' 14 || fail "Редактировать план сети is not reached by Tab"
keys Return
editor=$(wait_window '^Редактирование сети' 10) || fail "Return on Редактировать план сети opened no editor"
xdotool windowfocus --sync "$editor"
sleep 0.5

# the ring: four stations 100 pixels apart from the middle of the plan
a11y_tab_to 'План сети' 8 || fail "the plan is not reached by Tab"
keys Home space
times 4 shift+Right; keys space
times 4 shift+Down; keys space
times 4 shift+Left; keys Return
# to the link mode by the radio buttons, back to the plan, the four links
a11y_tab_to 'Добавление/удаление станций' 4 || fail "the station mode button is not reached by Tab"
keys Down
a11y_tab_to 'План сети' 4 shift+Tab || fail "Shift+Tab does not lead back to the plan"
keys 1 space 2 space  2 space 3 space  3 space 4 space  4 space 1 space
sleep 0.3
PLAN=$("${A11Y[@]}" find "$pid" image 'План сети')
PLAN=${PLAN#*$'\n'}
echo "plan: $PLAN"
[[ $PLAN == 'Станций: 4. Соединения: 1–2, 1–4, 2–3, 3–4.'* ]] || fail "the plan reads \"$PLAN\""
use_window "$editor"
shot 01_ring
keys ctrl+Tab
a11y_tab_to 'Завершить' 6 || fail "Завершить is not reached by Tab"
keys Return
wait_count '^Редактирование сети' 0 5 || fail "Return on Завершить did not close the editor"

# two calculations: K 0,9 and 0,95, 100 trials, rank 2
xdotool windowfocus --sync "$work"
sleep 0.3
a11y_tab_to 'Кгот. на 100 км, 0.' 14 || fail "the K field is not reached by Tab"
type_text 9
keys Tab; type_text 100
keys Tab; type_text 2
keys Tab
a11y_tab_to 'Расcчитать' 0 || fail "Tab does not lead from the rank to Расcчитать"
keys Return
# The chart's words once they hold the pattern $1 (up to 10 s).
chart_reads() {
    local _
    for _ in $(seq 1 20); do
        CHART=$("${A11Y[@]}" find "$pid" chart 'График результатов')
        CHART=${CHART#*$'\n'}
        [[ $CHART =~ $1 ]] && return 0
        sleep 0.5
    done
    return 1
}
chart_reads 'K = 0[.,]9:' || fail "Return on Расcчитать calculated nothing: the chart reads \"$CHART\""
a11y_tab_to 'Кгот. на 100 км, 0.' 14 || fail "the K field is not reached again"
keys ctrl+a; type_text 95
a11y_tab_to 'Расcчитать' 3 || fail "Расcчитать is not reached again"
keys Return
chart_reads 'K = 0[.,]9:.*K = 0[.,]95:' || fail "the chart reads \"$CHART\""
echo "chart: $CHART"
use_window "$work"
shot 02_calculated

# the comparison, and the report from it
a11y_tab_to 'Сравнение результатов' 16 || fail "Сравнение результатов is not reached by Tab"
keys Return
cmp=$(wait_window '^Сравнение' 10) || fail "Return on Сравнение результатов opened no window"
xdotool windowfocus --sync "$cmp"
sleep 0.5
report="$LAB_SCRATCH/keys_report.pdf"
lab_save_report "$report"
cp "$report" "$LAB_ARTIFACTS/"
text=$(pdftotext -layout "$report" -)
printf '%s\n' "$text" >"$LAB_ARTIFACTS/keys_report.txt"
for want in "Выполнил: студент группы IKT-11, Ivanov" "Опыт N1" "0[,.]9\b" "0[,.]95" "Выводы"; do
    grep -Eq "$want" <<<"$text" || bad "the report does not say \"$want\""
done

lab_stop
lab_end "the road by keys alone"
