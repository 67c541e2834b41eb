#!/usr/bin/env bash
# The report's print and save roads on the real channelplanlab under Xvfb,
# with no printer, where a careless or unlucky student meets them:
# - fifo, fifo_link: "Печать" into a named pipe (or a link to one) is
#   refused with a message within 2 s, and SIGTERM then ends the program
#   with status 0;
# - swap_save, swap_print: while "Заменить?" is open another program puts a
#   link to its own file in the report's place; "Да" replaces nothing, the
#   other file keeps its text and the student is told;
# - geometry_1, geometry_2: the print dialog with a 107-character output
#   file at scale 1 and 2 stays on the 1024x768 screen, narrows again for a
#   short name, and prints where the name says.
set -euo pipefail

# shellcheck source=../../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
lab_init "${LAB_ARTIFACTS:?}"
command -v xclip >/dev/null || fail "xclip is not installed"

SAVE='^Сохранить отчёт в PDF…$'
PRINT='^Печать отчёта…$'
BOX='^ПРК$' # message boxes bear the program's name, as the main window does
LONG='~/Документы/Лабораторные работы/Сети связи/Отчёт_Иванов-Петров_ИКТ-11_2027-01-04.pdf'

# The program stuck (the old fault): killed, so that the script ends.
stuck() {
    [[ -n $pid ]] && kill -KILL "$pid" 2>/dev/null
    fail "$@"
}
# Gives the keys to the newest message box over the main window (there is
# no window manager to do it).
focus_box() {
    local box
    box=$(visible "$BOX" | grep -vxF "$main" | tail -n 1)
    [[ -n $box ]] && xdotool windowfocus --sync "$box" 2>/dev/null
    sleep 0.2
}
# Starts channelplanlab with no printer ($@: more for env); $main, $name
# (the file the save and the print suggest: there is no documents folder).
start() {
    lab_start channelplanlab "CUPS_SERVER=$LAB_SCRATCH/no-server.sock" "$@"
    main=$(wait_window "$BOX" 30) || fail "the main window did not appear"
    xdotool windowfocus --sync "$main"
    sleep 0.5
    name="$LAB_HOME/Отчёт_ПРК_$(date +%F).pdf"
}
# Ctrl+P, the conclusions window passed on, OK on the no-printer note: the
# print dialog ($dialog).
open_print() {
    xdotool windowfocus --sync "$main"
    sleep 0.2
    keys ctrl+p
    lab_pass_conclusions
    wait_windows "$BOX" 2 5 >/dev/null || fail "no note that there is no printer"
    focus_box
    keys Return
    dialog=$(wait_window "$PRINT" 10) || fail "Ctrl+P opened no print dialog"
    sleep 0.5
}
# "Печать" must bring a message within 2 s.
print_and_expect_box() {
    local t0 t1
    t0=$(date +%s%N)
    keys Return
    wait_windows "$BOX" 2 3 >/dev/null || stuck "\"Печать\" brought no message within 3 s: $1"
    t1=$(date +%s%N)
    echo "  the message came $(((t1 - t0) / 1000000)) ms after \"Печать\""
    [[ $(((t1 - t0) / 1000000)) -le 2000 ]] || bad "the message came later than 2 s after \"Печать\": $1"
}
# SIGTERM ends the program with status 0 within 10 s.
term_ends() {
    kill -TERM "$pid"
    wait_exit 10 || stuck "SIGTERM did not end the program ($1)"
    [[ $LAB_RC -eq 0 ]] || bad "the program ended with status $LAB_RC after SIGTERM ($1)"
}

fifo_road() {
    start
    mkfifo "$LAB_SCRATCH/pipe.pdf"
    if [[ $1 == link ]]; then ln -s "$LAB_SCRATCH/pipe.pdf" "$name"; else mkfifo "$name"; fi
    open_print
    print_and_expect_box "a named pipe ($1)"
    shot "fifo_$1" 0.3
    # SIGTERM with the message open
    term_ends "a named pipe ($1)"
    [[ -p $LAB_SCRATCH/pipe.pdf ]] || bad "the named pipe was replaced"
}
case_fifo() { fifo_road plain; }
case_fifo_link() { fifo_road link; }

# The file at $name, a file of another program, and its link put in the
# report's place while the question is open, then "Да".
swap_road() {
    start
    printf 'old' >"$name"
    printf 'other' >"$LAB_SCRATCH/other.txt"
    if [[ $1 == save ]]; then
        keys ctrl+s
        lab_pass_conclusions
        wait_window "$SAVE" 10 >/dev/null || fail "Ctrl+S opened no save dialog"
        sleep 0.5
        keys Return # the name suggested: the file there
    else
        open_print
        keys Return # "Печать" into the file there
    fi
    wait_windows "$BOX" 2 5 >/dev/null || fail "no question before replacing $name ($1)"
    shot "swap_$1_question" 0.3
    rm "$name"
    ln -s "$LAB_SCRATCH/other.txt" "$name"
    focus_box
    keys Return # "Да"
    sleep 1
    wait_windows "$BOX" 2 5 >/dev/null || bad "no message after the swap ($1)"
    shot "swap_$1_refused" 0.3
    [[ $(head -c 5 "$LAB_SCRATCH/other.txt") == other ]] ||
        bad "\"Да\" wrote into the file the link leads to ($1): $(head -c 8 "$LAB_SCRATCH/other.txt")"
    [[ -L $name ]] || bad "the link put in the report's place was replaced ($1)"
    [[ -z $(find "$LAB_HOME" -name '.report-*') ]] || bad "a scratch file is left ($1)"
    focus_box
    keys Return # the message
    if [[ $1 == save ]]; then
        wait_window "$SAVE" 10 >/dev/null || bad "the save dialog did not come back"
        keys Escape
    fi
    term_ends "after the swap ($1)"
}
case_swap_save() { swap_road save; }
case_swap_print() { swap_road print; }

# The dialog's place and size on the screen: "X Y W H".
place() {
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    echo "$X $Y $WIDTH $HEIGHT"
}
on_screen() {
    local x y w h
    read -r x y w h <<<"$(place)"
    echo "  the print dialog: ${w}x${h} at $x,$y ($1)"
    ((x >= 0 && y >= 0 && x + w <= 1024 && y + h <= 768)) || bad "the print dialog leaves the screen ($1): ${w}x${h} at $x,$y"
    LAST_WIDTH=$w
}
geometry_road() {
    local scale=$1 first long short
    if [[ $scale == 2 ]]; then start QT_SCALE_FACTOR=2; else start; fi
    mkdir -p "$LAB_HOME/Документы/Лабораторные работы/Сети связи"
    open_print
    on_screen "the name suggested"
    first=$LAST_WIDTH
    keys alt+Cyrillic_ef # "Вывод в файл:"
    keys ctrl+a
    type_text "$LONG" 30
    sleep 0.5
    on_screen "107 characters, scale $scale"
    long=$LAST_WIDTH
    shot "geometry_$scale" 0.2
    keys ctrl+a
    type_text "/tmp/a.pdf" 30
    sleep 0.5
    on_screen "a short name, scale $scale"
    short=$LAST_WIDTH
    ((short < long && short <= first)) || bad "the print dialog did not narrow for a short name: $short px after $long px"
    # the name as given, "~" and all: printed where it says. It is pasted
    # from the clipboard: xdotool types each Cyrillic letter through a key it
    # maps for it and now and then loses one under load (a lost letter in a
    # folder's name is a refusal, in ".pdf" another file)
    local file="$LAB_HOME/Документы/Лабораторные работы/Сети связи/Отчёт_Иванов-Петров_ИКТ-11_2027-01-04.pdf"
    local attempt
    for attempt in 1 2 3; do
        if ! visible "$PRINT" | grep -qxF "$dialog"; then
            open_print
            keys alt+Cyrillic_ef
        fi
        printf %s "$LONG" | xclip -selection clipboard
        keys ctrl+a ctrl+v
        keys Return
        wait_windows "$BOX" 2 10 >/dev/null || bad "no message after printing into the long name"
        shot "printed_$scale-$attempt" 0.2
        focus_box
        keys Return
        wait_count "$BOX" 1 5 || bad "the message after printing did not close"
        [[ -s $file ]] && break
        echo "  attempt $attempt: the name came out otherwise ($(find "$LAB_HOME" -name '*.pdf' | head -n 3))"
    done
    [[ -s $file ]] || bad "nothing printed into $file"
    term_ends "geometry, scale $scale"
}
case_geometry_1() { geometry_road 1; }
case_geometry_2() { geometry_road 2; }

# The cases named as arguments (each is a test of its own), or all.
if [[ $# -eq 0 ]]; then
    mapfile -t cases < <(declare -F | sed -n 's/^declare -f case_//p')
    set -- "${cases[@]}"
fi
for c in "$@"; do
    declare -F "case_$c" >/dev/null || { echo "no case $c" >&2; exit 2; }
    echo "$c:"
    "case_$c"
done
lab_end "print road"
