#!/bin/bash
# The real textbook by keys alone, no pointer event, its buttons pressed with
# Return: title → menu → «Тест» → «Глава 1», the chapter's eight questions
# answered («Ввести»), its count of errors read; then «Выход в меню» → «Теория» → «Глава
# 1» and back, and «Выход». The focus is found by its name through AT-SPI.
set -euo pipefail

source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
lab_init "${LAB_ARTIFACTS:?}"
lab_a11y_session || fail "no accessibility bus"
lab_start coursebook

main=$(wait_window '^Учебник по курсу' 30) || fail "the window did not appear"
xdotool windowfocus --sync "$main"
sleep 1
a11y_tab_to 'Далее' 3 || fail "Далее is not reached by Tab"
keys Return
sleep 0.3
a11y_tab_to 'Тест' 6 || fail "the menu's Тест is not reached by Tab"
keys Return
sleep 0.3
a11y_tab_to 'Глава 1' 8 || fail "Return on Тест did not lead to the test's Глава 1"
keys Return
sleep 0.3
for q in 1 2 3 4 5 6 7 8; do
    a11y_tab_to 'Ввести' 12 || fail "Ввести is not reached by Tab at question $q"
    keys shift+Tab # the answers stand right before "Ввести"
    f=$(a11y_focused) || fail "nothing has the focus at question $q"
    [[ $f == 'radio button: '* ]] || fail "Shift+Tab from Ввести leads to \"$f\" at question $q"
    keys space Tab
    a11y_tab_to 'Ввести' 0 || fail "Tab from the answer does not lead to Ввести at question $q"
    keys Return
    sleep 0.3
done
MARK=$("${A11Y[@]}" find "$pid" label 'Ошибок') || fail "Return on Ввести did not lead to the chapter's end"
MARK=${MARK%%$'\n'*}
echo "end of chapter 1: $MARK"
[[ $MARK =~ ^'Ошибок: '[0-8]$ ]] || bad "the end of the chapter reads \"$MARK\""
shot 01_mark
a11y_tab_to 'Выход в меню' 12 || fail "Выход в меню is not reached by Tab"
keys Return
a11y_tab_to 'Теория' 6 || fail "Return on Выход в меню did not lead to the menu"
keys Return
a11y_tab_to 'Глава 1' 8 || fail "Return on Теория did not lead to the chapters"
keys Return
sleep 1
shot 02_chapter1
a11y_tab_to 'Выход в меню' 12 || fail "Выход в меню is not reached by Tab in the theory"
keys Return
a11y_tab_to 'Выход' 6 || fail "the menu's Выход is not reached by Tab"
keys Return
wait_exit 10 || fail "Return on Выход did not end the program"
lab_end "the road by keys alone"
