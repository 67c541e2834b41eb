#!/bin/bash
# The real textbook as a screen reader user meets it: under its own session
# bus with the accessibility bus, every showing control of each panel has a
# role and a name, and chapter 1's test is taken to its end by keys alone.
# A start without a temporary folder shows its message box, read back
# through AT-SPI. The home folder stays as it was.
set -euo pipefail

source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
lab_init "${LAB_ARTIFACTS:?}"
lab_a11y_session || fail "no accessibility bus"
lab_start coursebook

main=$(wait_window '^Учебник по курсу' 30) || fail "the window did not appear"
xdotool windowfocus --sync "$main"
sleep 1
a11y_check 'Учебник по курсу'
a11y_listen || fail "no listener"
a11y_tab_to 'Далее' 3 || fail "Далее is not reached by Tab"
# the menu under the title page is out of reach
for _ in 1 2 3 4; do
    keys Tab
    f=$(A11Y_WAIT=2 a11y_focused 2>/dev/null) || f=""
    [[ -z $f || $f == 'push button: Далее' ]] || bad "Tab on the title page reaches \"$f\""
done
a11y_tab_to 'Далее' 3 || fail "Далее is not reached by Tab"
keys Return
sleep 0.3
a11y_check 'Учебник по курсу'

# a chapter's page gives a screen reader its text, headings among it
a11y_tab_to 'Теория' 6 || fail "the menu's Теория is not reached by Tab"
keys space
a11y_tab_to 'Глава 2' 8 || fail "the theory's Глава 2 is not reached by Tab"
keys space
PAGE=$("${A11Y[@]}" page "$pid" "$LAB_RUN_DIR/files/2/2.htm" | head -1) || bad "the page's text does not reach AT-SPI"
echo "page: $PAGE"
read -r _ GOT _ WHOLE _ HEADINGS _ <<<"$PAGE"
[[ ${GOT:-0} -ge $((WHOLE * 95 / 100)) && ${HEADINGS:-0} -ge 1 ]] || bad "the page gives \"$PAGE\""
a11y_tab_to 'Выход в меню' 12 || fail "the theory's Выход в меню is not reached by Tab"
keys space

a11y_tab_to 'Тест' 6 || fail "the menu's Тест is not reached by Tab"
keys space
sleep 0.3
a11y_tab_to 'Глава 1' 8 || fail "the test's Глава 1 is not reached by Tab"
a11y_mark
keys space
a11y_heard 'Вопрос номер 1. ' || bad "the first question is not heard"
sleep 0.3
a11y_check 'Учебник по курсу'
a11y_tab_to 'Ввести' 12 || fail "Ввести is not reached by Tab"
for q in 1 2 3 4 5 6 7 8; do
    keys shift+Tab                       # the answers stand right before "Ввести"
    f=$(a11y_focused) || fail "nothing has the focus at question $q"
    [[ $f == 'radio button: '* ]] || fail "Shift+Tab from Ввести leads to \"$f\" at question $q"
    keys space Tab
    a11y_tab_to 'Ввести' 0 || fail "Tab from the answer does not lead to Ввести at question $q"
    a11y_mark
    keys space
    if [[ $q -lt 8 ]]; then
        a11y_heard 'ерно!' || bad "no verdict heard at question $q"
        a11y_heard "Вопрос номер $((q + 1)). " || bad "question $((q + 1)) is not heard"
    else
        # (the mark comes at the end of the last chapter taken)
        a11y_heard 'Выберите следующую главу Ошибок: ' || bad "the chapter's end is not heard"
    fi
    sleep 0.3
done
ERRORS=$("${A11Y[@]}" find "$pid" label 'Ошибок') || fail "the end of the chapter is not read"
ERRORS=${ERRORS%%$'\n'*}
echo "end of chapter 1: $ERRORS"
[[ $ERRORS =~ ^'Ошибок: '[0-8]$ ]] || bad "the end of the chapter reads \"$ERRORS\""
a11y_check 'Учебник по курсу'
shot 01_chapter1_finished
a11y_tab_to 'Выход в меню' 12 || fail "Выход в меню is not reached by Tab"
keys space
a11y_tab_to 'Выход' 6 || fail "the menu's Выход is not reached by Tab"
keys space
wait_exit 10 || fail "the program did not end on Выход"
[[ -z $(cd "$LAB_HOME" && find . -mindepth 1) ]] || fail "the program changed home: $(cd "$LAB_HOME" && find . -mindepth 1)"

# no temporary folder: the message box says so and reads its text
lab_start coursebook TMPDIR="$LAB_SCRATCH/none"
ALERT=$("${A11Y[@]}" alert "$pid") || fail "no alert without a temporary folder"
echo "alert: ${ALERT//$'\n'/ | }"
[[ $ALERT == 'Вопросы тестов не загружены.'* ]] || bad "the alert reads \"$ALERT\""
keys Return
wait_window '^Учебник по курсу' 10 >/dev/null || fail "the window did not come after the box"
lab_stop
lab_end "keyboard and accessibility road"
