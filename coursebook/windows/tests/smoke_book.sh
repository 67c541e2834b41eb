#!/bin/bash
# The real textbook under Xvfb: title page, menu, a chapter page, chapter 1's
# test taken to its end, exit. The program runs with HOME, TMPDIR and the
# current directory (a copy of its data) in fresh folders, which must be
# exactly as before when it has ended.
set -u
RUN=${LAB_RUN_DIR:?}
ART=${LAB_ARTIFACTS:?}
mkdir -p "$ART"
rm -f "$ART"/*.png

fail() { echo "FAIL: $*"; [ -n "${PID:-}" ] && kill "$PID" 2>/dev/null; exit 1; }

BASE=$(mktemp -d)
trap 'rm -rf "$BASE"' EXIT
mkdir -p "$BASE/home" "$BASE/tmp" "$BASE/work" "$BASE/runtime"
chmod 700 "$BASE/runtime"
cp -r "$RUN/files" "$BASE/work/"

# every entry below a folder (the folder's own time changes when the scratch
# folder comes and goes)
tree() { (cd "$1" && find . -mindepth 1 -printf '%p %y %s %T@ %m\n' | sort); }
for d in home tmp work; do tree "$BASE/$d" > "$BASE/$d.before"; done

cd "$BASE/work"
env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    HOME="$BASE/home" TMPDIR="$BASE/tmp" XDG_RUNTIME_DIR="$BASE/runtime" \
    "$RUN/coursebook" > "$ART/coursebook.log" 2>&1 &
PID=$!

WID=$(timeout 30 xdotool search --sync --name 'Учебник по курсу' | head -1)
[ -n "$WID" ] || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$WID")"   # X, Y: the client's origin
sleep 2

shot() { import -window root "$ART/$1.png"; }
# a click at client coordinates
at() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep "${3:-0.4}"; }
# mean brightness and its spread in a client rectangle w h x y of a shot
stats() { convert "$ART/$1.png" -crop "$2x$3+$((X + $4))+$((Y + $5))" +repage -colorspace gray \
            -format '%[fx:mean] %[fx:standard_deviation]' info:; }
# share of pixels of one colour in a client rectangle
share() { convert "$ART/$1.png" -crop "$2x$3+$((X + $4))+$((Y + $5))" +repage \
            -fill black +opaque "$6" -fill white -opaque "$6" -colorspace gray -format '%[fx:mean]' info:; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

shot 01_title
at $((680 - 8 + 40)) $((432 + 35)) 1        # "Далее" on the title page (at -8, 0)
shot 02_menu
# the title page is sky blue where the menu shows its picture
TITLE=$(share 01_title 60 60 20 420 '#a6caf0')
MENU=$(share 02_menu 60 60 20 420 '#a6caf0')
echo "sky blue share: title $TITLE, menu $MENU"
above "$TITLE" 0.9 || fail "no title page"
above 0.5 "$MENU" || fail "the title page stays after Далее"
at $((80 + 84)) 35                           # menu: "Теория"
shot 03_theory_cover
at $((166 + 69)) 35 6                        # "Глава 2"
shot 04_chapter2
read -r MEAN SD <<< "$(stats 04_chapter2 700 300 30 120)"
echo "chapter page: brightness $MEAN, spread $SD"
above "$MEAN" 0.8 || fail "the chapter page is not shown (brightness $MEAN)"
above "$SD" 0.05 || fail "the chapter page shows no text (spread $SD)"

at $((474 + 69)) 35                          # theory: "Тест"
shot 05_test_cover
at $((14 + 69)) 35 1                         # test: "Глава 1"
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
    at 60 "$y"
    [ "$q" = 1 ] && shot 07_question2_chosen
    at $((297 + 96)) $((57 + 385 + 20)) 0.6  # "Ввести"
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

at $((632 + 69)) 35                          # test: "Выход в меню"
shot 10_menu_again
at $((528 + 84)) 35                          # menu: "Выход"
for _ in $(seq 1 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.2; done
kill -0 "$PID" 2>/dev/null && fail "the program did not end on Выход"
wait "$PID"
RC=$?
[ "$RC" = 0 ] || fail "exit code $RC"
PID=

status=0
for d in home tmp work; do
    tree "$BASE/$d" > "$BASE/$d.after"
    if ! diff -u "$BASE/$d.before" "$BASE/$d.after"; then
        echo "FAIL: the program changed $d"
        status=1
    fi
done
echo "runtime folder: $(cd "$BASE/runtime" && find . | tr '\n' ' ')"
[ "$status" = 0 ] && echo "OK"
exit $status
