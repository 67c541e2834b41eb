#!/bin/bash
# The real textbook under Xvfb: title page, menu, a chapter page, chapter 1's
# test taken to its end, exit. The program runs with HOME, TMPDIR and the
# current directory (a copy of its data) in fresh folders, which must be
# exactly as before when it has ended.
set -u
# shellcheck source=../../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
RUN=${LAB_RUN_DIR:?}
lab_init "${LAB_ARTIFACTS:?}"
rm -f "$LAB_OUT"/*.png
LAB_PAUSE=0.4 LAB_SHOT_PAUSE=0

WORK=$LAB_SCRATCH/work
mkdir -p "$WORK"
cp -r "$RUN/files" "$WORK/"

# every entry below a folder (the folder's own time changes when the scratch
# folder comes and goes)
tree() { (cd "$1" && find . -mindepth 1 -printf '%p %y %s %T@ %m\n' | sort); }
tree "$WORK" > "$LAB_SCRATCH/work.before"

lab_start -C "$WORK" "$RUN/coursebook"
# the fresh home and temporary folder are empty
: > "$LAB_SCRATCH/home.before"
: > "$LAB_SCRATCH/tmp.before"

WID=$(wait_window 'Учебник по курсу' 30) || fail "no window"
use_window "$WID"   # X, Y: the client's origin
# no page engine on the title page: no page can be opened from it
sleep 2
! grep -q "/liblab_pageengine.so$" "/proc/$pid/maps" || fail "the page engine was loaded on the title page"

# mean brightness and its spread in a client rectangle w h x y of a shot
stats() { convert "$LAB_OUT/$1.png" -crop "$2x$3+$((X + $4))+$((Y + $5))" +repage -colorspace gray \
            -format '%[fx:mean] %[fx:standard_deviation]' info:; }
# share of pixels of one colour in a client rectangle
share() { convert "$LAB_OUT/$1.png" -crop "$2x$3+$((X + $4))+$((Y + $5))" +repage \
            -fill black +opaque "$6" -fill white -opaque "$6" -colorspace gray -format '%[fx:mean]' info:; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

shot 01_title
click $((680 - 8 + 40)) $((432 + 35)) 1        # "Далее" on the title page (at -8, 0)
shot 02_menu
# the menu leads to the pages: the engine is made ready in idle time there
wait_loaded liblab_pageengine.so 10 || fail "the page engine was not made ready on the menu"
# the title page is sky blue where the menu shows its picture
TITLE=$(share 01_title 60 60 20 420 '#a6caf0')
MENU=$(share 02_menu 60 60 20 420 '#a6caf0')
echo "sky blue share: title $TITLE, menu $MENU"
above "$TITLE" 0.9 || fail "no title page"
above 0.5 "$MENU" || fail "the title page stays after Далее"
click $((80 + 84)) 35                           # menu: "Теория"
shot 03_theory_cover
click $((166 + 69)) 35 6                        # "Глава 2"
shot 04_chapter2
read -r MEAN SD <<< "$(stats 04_chapter2 700 300 30 120)"
echo "chapter page: brightness $MEAN, spread $SD"
above "$MEAN" 0.8 || fail "the chapter page is not shown (brightness $MEAN)"
above "$SD" 0.05 || fail "the chapter page shows no text (spread $SD)"

click $((474 + 69)) 35                          # theory: "Тест"
shot 05_test_cover
click $((14 + 69)) 35 1                         # test: "Глава 1"
shot 06_question1

# chapter 1: answers per question and the position (from 1) of the one chosen;
# all right except question 2
COUNTS=(3 3 3 2 4 3 3 3)
CHOICE=(1 1 1 2 3 1 1 2)
# the n radio items of the group (at 2,184 of the question area, which is at
# 0,57) stand evenly spaced, item i centred 11 + (i + 1) * 180 / (n + 1)
# below the group's top
for q in 0 1 2 3 4 5 6 7; do
    n=${COUNTS[$q]}
    i=$((CHOICE[q] - 1))
    y=$(( 57 + 184 + 11 + (i + 1) * 180 / (n + 1) ))
    click 60 "$y"
    [ "$q" = 1 ] && shot 07_question2_chosen
    click $((297 + 96)) $((57 + 385 + 20)) 0.6  # "Ввести"
    [ "$q" = 1 ] && shot 08_question2_judged
done
sleep 1
shot 09_chapter1_finished
# the end of the chapter: yellow "Выберите следующую главу", red "Ошибок: 1"
YELLOW=$(share 09_chapter1_finished 480 50 40 $((57 + 384)) '#ffff00')
RED=$(share 09_chapter1_finished 200 50 558 $((57 + 391)) '#ff0000')
echo "yellow share $YELLOW, red share $RED"
above "$YELLOW" 0.05 || fail "no end-of-chapter prompt"
above "$RED" 0.03 || fail "no error count"

click $((632 + 69)) 35                          # test: "Выход в меню"
shot 10_menu_again
click $((528 + 84)) 35                          # menu: "Выход"
wait_exit 10 || fail "the program did not end on Выход"
[ "$LAB_RC" = 0 ] || fail "exit code $LAB_RC"
# a normal run prints nothing on the terminal (as root, Chromium says that
# its sandbox is off)
noise=$(grep -vxF "Sandboxing disabled by user." "$LAB_LOG" || true)
[ -z "$noise" ] || fail "the program printed on the terminal: $noise"

status=0
tree "$LAB_HOME" > "$LAB_SCRATCH/home.after"
tree "$LAB_TMP" > "$LAB_SCRATCH/tmp.after"
tree "$WORK" > "$LAB_SCRATCH/work.after"
for d in home tmp work; do
    if ! diff -u "$LAB_SCRATCH/$d.before" "$LAB_SCRATCH/$d.after"; then
        echo "FAIL: the program changed $d"
        status=1
    fi
done
echo "runtime folder: $(cd "$LAB_RUNTIME" && find . | tr '\n' ' ')"
[ "$status" = 0 ] && echo "OK"
exit $status
