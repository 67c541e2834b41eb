#!/usr/bin/env bash
# Screenshots of the coursebook window in every state, driven with real
# clicks under a private Xvfb server:
#   tools/screenshots/coursebook.sh OUTDIR [1|2]
# Scale 2 runs on a 2048x1536 screen with QT_SCALE_FACTOR=2. The pictures:
#   01-title             the title page
#   02-menu              the menu
#   03-theory-cover      the theory panel with its cover picture
#   04-chapter1 … 06-chapter3   each chapter's page, its button red
#   07-test-cover        the test panel before any test
#   08-question          the first question of chapter 1
#   09-chosen            an answer chosen
#   10-right             the next question with "Верно!"
#   11-wrong             the next question with "Не верно!"
#   12-chapter-end       "Выберите следующую главу" and the error count
#   13-chapter3          a question of the third chapter taken
#   14-mark              "Ваша оценка: " and the mark
set -euo pipefail
# shellcheck source=../xvfb/labdrive.sh
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb/labdrive.sh"
lab_screenshots coursebook "$@"

lab_start coursebook
find_window 'Учебник по курсу' 30   # X, Y: the client's origin
sleep 1.5

# A click at the window's own (unscaled) coordinates, then a pause; the
# mouse then rests on a spot of the window where nothing reacts to it (the
# strip above the group boxes), so no button is photographed hovered.
at() {
    click "$1" "$2" "${3:-0.5}"
    xdotool mousemove $((X + 775 * LAB_SCALE)) $((Y + 5 * LAB_SCALE))
    sleep 0.2
}
# The group boxes are 57 high; the question area begins below them.
TOP=57
# Radio item i (from 0) of n: the items share the group (at 2,184 of the
# question area) evenly.
answer() { at 60 $((TOP + 184 + 11 + ($1 + 1) * 180 / ($2 + 1))) 0.3; }
enter() { at $((297 + 96)) $((TOP + 385 + 20)) 0.5; }

shot 01-title
at $((680 - 8 + 40)) $((432 + 35)) 1      # "Далее" (the title page lies at -8, 0)
shot 02-menu
at $((80 + 84)) 35                        # menu: "Теория"
shot 03-theory-cover
at $((13 + 69)) 35 6                      # "Глава 1": the page engine starts
shot 04-chapter1
at $((166 + 69)) 35 2                     # "Глава 2"
shot 05-chapter2
at $((320 + 69)) 35 2                     # "Глава 3"
shot 06-chapter3
at $((474 + 69)) 35                       # theory: "Тест"
shot 07-test-cover

# Answers per question and the answer chosen (from 0), chapter by chapter.
COUNTS1=(3 3 3 2 4 3 3 3);        PICK1=(0 1 1 1 2 0 0 1)   # question 3 wrong
COUNTS2=(2 3 4 4 2 3 3 3);        PICK2=(0 1 2 1 0 0 0 2)
COUNTS3=(3 2 3 3 3 2 3 3 2 2);    PICK3=(0 0 2 1 1 1 0 2 0 0) # question 5 wrong

at $((14 + 69)) 35 1                      # test: "Глава 1"
shot 08-question
for q in "${!COUNTS1[@]}"; do
    answer "${PICK1[$q]}" "${COUNTS1[$q]}"
    [[ $q == 0 ]] && shot 09-chosen
    enter
    [[ $q == 0 ]] && shot 10-right
    [[ $q == 2 ]] && shot 11-wrong
done
shot 12-chapter-end

at $((167 + 69)) 35 1                     # "Глава 2"
for q in "${!COUNTS2[@]}"; do answer "${PICK2[$q]}" "${COUNTS2[$q]}"; enter; done
at $((322 + 69)) 35 1                     # "Глава 3"
for q in "${!COUNTS3[@]}"; do
    [[ $q == 3 ]] && shot 13-chapter3
    answer "${PICK3[$q]}" "${COUNTS3[$q]}"
    enter
done
shot 14-mark

alive || fail "the program ended"
echo "done: $LAB_OUT"
