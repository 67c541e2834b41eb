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
a11y_tab_to 'Далее' 3 || fail "Далее is not reached by Tab"
keys Return
sleep 0.3
a11y_check 'Учебник по курсу'
a11y_tab_to 'Тест' 6 || fail "the menu's Тест is not reached by Tab"
keys space
sleep 0.3
a11y_tab_to 'Глава 1' 8 || fail "the test's Глава 1 is not reached by Tab"
keys space
sleep 0.3
a11y_check 'Учебник по курсу'
a11y_tab_to 'Ввести' 12 || fail "Ввести is not reached by Tab"
for q in 1 2 3 4 5 6 7 8; do
    keys shift+Tab                       # the answers stand right before "Ввести"
    f=$(a11y_focused) || fail "nothing has the focus at question $q"
    [[ $f == 'radio button: '* ]] || fail "Shift+Tab from Ввести leads to \"$f\" at question $q"
    keys space Tab
    a11y_tab_to 'Ввести' 0 || fail "Tab from the answer does not lead to Ввести at question $q"
    keys space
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
