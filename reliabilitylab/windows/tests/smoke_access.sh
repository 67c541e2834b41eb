#!/bin/bash
# The real program as a screen reader user meets it: under its own session
# bus with the accessibility bus, every showing control of each screen has a
# role and a name, and the main road is taken by keys alone (title → entry →
# menu → the test to its end → "Выполнение работы" → K, N, L → "Расcчитать"),
# the chart's points and a message box's text read back through AT-SPI. A
# listener stands in for a screen reader: each question, the test's result
# and the calculation's result are heard as they come. Only the stations are
# placed with the mouse (a pointing task).
set -euo pipefail

source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
lab_init "${LAB_ARTIFACTS:?}"
lab_a11y_session || fail "no accessibility bus"
lab_start reliabilitylab

main=$(wait_window '^Лабораторная работа' 30) || fail "the main window did not appear"
xdotool windowfocus --sync "$main"
sleep 0.5
a11y_check 'Лабораторная работа'
a11y_tab_to 'Начать работу' 3 || fail "Начать работу is not reached by Tab"
keys Return
a11y_tab_to 'Введите фамилию:' 0 || fail "the surname field has no focus after Начать работу"
a11y_check 'Лабораторная работа'
type_text Ivanov
keys Tab
a11y_tab_to 'Введите группу:' 0 || fail "Tab does not lead to the group field"
type_text 31
keys Tab
a11y_tab_to 'Продолжить' 0 || fail "Tab does not lead to Продолжить"
keys space
sleep 0.5
a11y_check 'Лабораторная работа'
a11y_listen || fail "no listener"

# the test by keys: every question is heard after "Далее", then the result
a11y_tab_to 'Тест' 8 || fail "the menu's Тест is not reached by Tab"
a11y_mark
keys Return
test=$(wait_window '^Тест по теме' 10) || fail "the test window did not open"
xdotool windowfocus --sync "$test"
a11y_heard 'Вопрос номер 1. Что называют структурной надёжностью' || bad "the first question is not heard"
a11y_tab_to 'Далее' 8 || fail "Далее is not reached by Tab"
for q in $(seq 2 20); do
    a11y_mark
    keys space
    a11y_heard "Вопрос номер $q. " || bad "question $q is not heard after Далее"
done
grep -qF 'Рисунок: Мостиковая схема.' "$LAB_HEARD" || bad "the bridge question's picture is not described"
a11y_mark
keys space
a11y_heard 'Ivanov, количество ваших балов 0. Итог:' || bad "the test's result is not heard"
f=$(A11Y_WAIT=2 a11y_focused 2>/dev/null) || f=""
[[ $f != 'check box'* ]] || bad "a check box keeps the focus after the test: $f"
xdotool windowfocus --sync "$main"
sleep 0.3

a11y_tab_to 'Выполнение работы' 8 || fail "the menu's Выполнение работы is not reached by Tab"
keys Return

work=$(wait_window '^Выполнение работы$' 10) || fail "the work window did not open"
xdotool windowfocus --sync "$work"
sleep 0.5
a11y_check 'Выполнение работы'

# "Расcчитать" with empty fields: the message box reads its text
a11y_tab_to 'Расcчитать' 12 || fail "Расcчитать is not reached by Tab"
keys space
ALERT=$("${A11Y[@]}" alert "$pid") || fail "no alert for the empty fields"
echo "alert: $ALERT"
[[ $ALERT == 'Введите Кгот., Число испытаний и Ранг пути !' ]] || bad "the alert reads \"$ALERT\""
keys Return
wait_count '^Структурная надёжность сети$' 0 5 || fail "the message box did not close by Enter"
xdotool windowfocus --sync "$work"

# the plan: the editor by keys, two stations by the mouse, back by keys
a11y_tab_to '  Редактировать план сети' 12 || fail "Редактировать план сети is not reached by Tab"
keys space
editor=$(wait_window '^Редактирование сети' 10) || fail "the editor did not open"
xdotool windowfocus --sync "$editor"
use_window "$editor"
sleep 0.5
click 150 150
click 400 200
a11y_check 'Редактирование сети'
PLAN=$("${A11Y[@]}" find "$pid" image 'План сети')
PLAN=${PLAN#*$'\n'}
echo "plan: $PLAN"
[[ $PLAN == 'Станций: 2. Соединений нет. Станция 1: '*', '*'. Станция 2: '* ]] || bad "the editor's plan reads \"$PLAN\""
a11y_tab_to 'Завершить' 12 || fail "Завершить is not reached by Tab"
keys space
wait_count '^Редактирование сети' 0 5 || fail "the editor did not close"
xdotool windowfocus --sync "$work"
sleep 0.3

a11y_tab_to 'Кгот. на 100 км, 0.' 12 || fail "the K field is not reached by Tab"
type_text 9
keys Tab
a11y_tab_to 'Число испытаний' 0 || fail "Tab does not lead from K to the trials"
type_text 10
keys Tab
a11y_tab_to 'Ранг пути' 0 || fail "Tab does not lead from the trials to the rank"
type_text 1
keys Tab
a11y_tab_to 'Расcчитать' 0 || fail "Tab does not lead from the rank to Расcчитать"
a11y_mark
keys space
a11y_heard 'Опыт N1. K = 0' || bad "the calculation's result is not heard"
sleep 0.5
CHART=$("${A11Y[@]}" find "$pid" chart 'График результатов')
CHART=${CHART#*$'\n'}
echo "chart: $CHART"
# (the decimal separator is the locale's)
[[ $CHART =~ ^'Опыт N1. K = 0'[.,]'9: ранг 1 — 0 %.'$ ]] || bad "the chart reads \"$CHART\""
a11y_check 'Выполнение работы'
shot 01_work

lab_stop
lab_end "keyboard and accessibility road"
