#!/usr/bin/env bash
# Every data file the three programs read at run time, taken away one at a
# time (and, for some, replaced by a folder of the same name so that it cannot
# be read), on the real programs under Xvfb. Each case copies the run folder to
# a scratch folder, spoils one file there, starts the program in that folder
# and drives it to where the file is used. Where a message is due, a message
# box (a window of the program titled with its name) must come up; it is
# photographed and closed with OK. Where the page view shows its own error
# page, none may come up. Afterwards the program must still answer (its main
# window reacts to a command) and end cleanly.
# Files that are read anew at every use (station, question and button
# pictures) are taken away while the program runs, just before their use, and
# put back right after. Results go to $LAB_ARTIFACTS/results.txt.
#   smoke_datafiles.sh [CASE...]
# runs the cases named (the functions case_<name> below; each is a test of
# its own, lab_add_smoke_script in cmake/LabTest.cmake), or all of them.
set -uo pipefail

# shellcheck source=../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
RUN=${LAB_RUN_DIR:?}
lab_init "${LAB_ARTIFACTS:?}"
ART=$LAB_OUT
rm -f "$ART"/*.png "$ART"/*.log "$ART/results.txt"
LAB_HOVER=0.1 LAB_SHOT_PAUSE=0
failures=0

# --- bookkeeping --------------------------------------------------------------

CASE=""      # name of the current case, used for screenshots and results
CASE_OK=1
result() { printf '%s\n' "$*" >>"$ART/results.txt"; echo "$*"; }
# A failed check of the current case.
fault() {
    _lab_report "[$CASE] $*"
    result "  FAIL: $*"
    CASE_OK=0
}

# Starts a case: a fresh copy of the run folder in $D.
D="$LAB_SCRATCH/run"
begin() {
    CASE=$1
    CASE_OK=1
    CASE_START=$SECONDS
    LAB_SHOT_PREFIX="${CASE}_"
    result "== $CASE: $2"
    rm -rf "$D"
    cp -a "$RUN" "$D"
}
# Spoils the file $1 (relative to $D): "missing" removes it, "folder" puts an
# empty folder in its place, "empty" leaves it with no bytes.
spoil() {
    rm -rf "${D:?}/$1"
    case $2 in
    folder) mkdir "$D/$1" ;;
    empty) : >"$D/$1" ;;
    esac
}
restore() {
    rm -rf "${D:?}/$1"
    cp -a "$RUN/$1" "$D/$1"
}
# Starts the program $1 in $D, with the environment settings $2...
start() {
    BOXES=0
    lab_start -C "$D" -l "$CASE" "$@"
}
# Ends a case: the program must have ended by itself with status 0.
finish() {
    if ! wait_exit 5; then
        fault "the program did not end"
        lab_stop
    else
        [[ $LAB_RC -eq 0 ]] || fault "the program ended with status $LAB_RC"
    fi
    [[ $CASE_OK -eq 1 ]] && result "  ok ($((SECONDS - CASE_START)) s)" || failures=$((failures + 1))
}

BOX_TITLE=""  # the program's name: the title of its message boxes
EXCLUDE=""    # windows with that title that are not message boxes
BOXES=0
# Waits up to $1 seconds for a message box, photographs it into
# $ART/<case>_box<n>.png and closes it with OK. Fails when none comes.
take_box() {
    local bid
    bid=$(wait_window "^${BOX_TITLE}\$" "$1") || return 1
    BOXES=$((BOXES + 1))
    BOX_SHOT="${CASE}_box${BOXES}.png"
    sleep 0.3
    import -window root "$ART/$BOX_SHOT" 2>/dev/null
    xdotool windowfocus --sync "$bid" 2>/dev/null
    xdotool key Return
    for _ in $(seq 1 30); do
        visible "^${BOX_TITLE}\$" | grep -qx "$bid" || return 0
        sleep 0.1
    done
    fault "the message box did not close"
    return 0
}
# A message box about the file $1 is due within $2 seconds.
expect_box() {
    if ! take_box "${2:-5}"; then
        fault "no message box about $1"
        return 1
    fi
    result "  message box: $BOX_SHOT"
    alive || fault "the program ended after the message"
    return 0
}
# No message box may come within $1 seconds.
expect_no_box() {
    if take_box "$1"; then
        fault "unexpected message box, see $BOX_SHOT"
    fi
    alive || fault "the program ended"
}

# --- reliabilitylab -------------------------------------------------------------

RL_MAIN="^Лабораторная работа по теме: Структурная надёжность сети\$"
rl_start() {
    BOX_TITLE="Структурная надёжность сети"
    EXCLUDE=""
    start reliabilitylab
}
# From the title screen to the menu.
rl_enter() {
    MAIN=$(wait_window "$RL_MAIN" 30) || { fault "no main window"; return 1; }
    use_window "$MAIN"
    sleep 0.3
    click 152 553 # Начать работу
    xdotool type --delay 20 "Petrov"
    click 496 262
    xdotool type --delay 20 "IKT-1"
    click 370 377 # Продолжить
}
# The main window answers: the exit question comes and OK ends the program.
rl_quit() {
    local main
    main=$(wait_window "$RL_MAIN" 5) || { fault "the main window is gone"; return; }
    xdotool windowraise "$main"
    use_window "$main"
    sleep 0.3
    click 740 44 # Выход
    if ! take_box 5; then
        fault "the main window does not answer (no exit question)"
    fi
}
rl_work() {
    click 596 44 # Выполнение работы
    WORK=$(wait_window "^Выполнение работы\$" 10) || { fault "no work window"; return 1; }
    use_window "$WORK"
    sleep 0.3
}
rl_editor() {
    use_window "$WORK"
    click 250 21 # Редактировать план сети
    EDITOR=$(wait_window "^Редактирование сети" 10) || { fault "no editor"; return 1; }
    use_window "$EDITOR"
    sleep 0.3
}
# Station k's place on the editor's plan.
station_x() { echo $((60 + 60 * ($1 - 1))); }
station_y() { echo $((100 + 40 * ($1 % 2))); }

# The question file, read when the test window is made at start-up.
case_rl_vopros() {
    for how in missing folder empty; do
        begin "rl_vopros_$how" "reliabilitylab, vopros.txt $how"
        spoil vopros.txt "$how"
        rl_start
        expect_box "vopros.txt" 30
        rl_enter
        click 484 40 # Тест
        TEST=$(wait_window "^Тест по теме" 10) || fault "no test window"
        shot test
        [[ -n "${TEST:-}" ]] && { use_window "$TEST"; click 344 440; expect_no_box 1; }
        rl_quit
        finish
    done
}

# The test's pictures: lamp.jpg for questions without one of their own, and
# each question's own picture, each taken away just before its question.
case_rl_test_pictures() {
    begin "rl_test_pictures" "reliabilitylab, test pictures missing one at a time"
    mapfile -t PICS < <(iconv -f cp1251 -t utf-8 "$RUN/vopros.txt" | tr -d '\r' | awk '
        BEGIN { block = 0 }
        $0 == "." { block++; line = 0; next }
        { line++ }
        block >= 2 && line == 2 { print ($0 == "pic") ? "PIC" : "/images/lamp.jpg" }
        block >= 2 && line == 3 && prev == "pic" { print }
        { prev = $0 }' | awk '$0 == "PIC" { getline; print; next } { print }')
    rl_start
    rl_enter
    click 484 40 # Тест
    TEST=$(wait_window "^Тест по теме" 10) || fault "no test window"
    use_window "$TEST"
    declare -A seen=()
    for pic in "${PICS[@]}"; do
        file=${pic#/}
        if [[ -z "${seen[$file]:-}" ]]; then
            seen[$file]=1
            how=missing
            [[ $file == images/lamp.jpg || $file == images/questions/series.bmp ]] && how=folder
            spoil "$file" "$how"
            click 344 440 0.2 # Далее
            result "  $file $how:"
            expect_box "$file"
            restore "$file"
        else
            click 344 440 0.2
            expect_no_box 0.5
        fi
    done
    shot test_end
    rl_quit
    finish
}

# Places stations 1..$1 in the open editor; with $2 = link, joins 1-2 and 2-3
# in link mode afterwards. Then closes the editor.
rl_plan() {
    local k
    for k in $(seq 1 "$1"); do click "$(station_x "$k")" "$(station_y "$k")" 0.2; done
    if [[ ${2:-} == link ]]; then
        click 154 560 # Добавление/удаление соед. путей
        for k in 1 2 2 3; do click "$(station_x "$k")" "$(station_y "$k")" 0.2; done
    fi
    click 416 549 # Завершить
    use_window "$WORK"
}
rl_calculate() {
    use_window "$WORK"
    click 320 325 && xdotool type "$1"
    click 320 349 && xdotool type "$2"
    click 320 373 && xdotool type "$3"
    click 390 349 # Расcчитать
}

# The chart background: read when the work window is made (silently: the
# window then shows an empty chart) and at each calculation.
case_rl_graphfon() {
    begin "rl_graphfon" "reliabilitylab, images/graphfon.bmp missing, a folder, empty"
    rl_start
    rl_enter
    rl_work
    rl_editor
    rl_plan 3 link
    for how in missing folder empty; do
        spoil images/graphfon.bmp "$how"
        if [[ $how == missing ]]; then
            rl_calculate 95 20 2
        else
            click 390 349 # Расcчитать
        fi
        result "  images/graphfon.bmp $how:"
        expect_box "images/graphfon.bmp"
        expect_no_box 0.5
        if [[ $how == missing ]]; then
            # the comparison window draws the calculated experiment's chart
            click 530 287 # Сравнение результатов
            result "  images/graphfon.bmp $how, comparison window:"
            expect_box "images/graphfon.bmp"
            wait_window "^Сравнение результатов\$" 5 >/dev/null || fault "the comparison window did not open"
            shot comparison
            xdotool windowraise "$WORK"
            sleep 0.3
        fi
    done
    restore images/graphfon.bmp
    click 390 349
    expect_no_box 1
    shot chart_back
    rl_quit
    finish
}

# The calculate button's two pictures: the attention picture when the editor
# is opened, the calculator picture when a calculation starts.
case_rl_buttons() {
    begin "rl_buttons" "reliabilitylab, images/icons/atantion.bmp and calc.bmp missing"
    rl_start
    rl_enter
    rl_work
    spoil images/icons/atantion.bmp missing
    click 250 21 # Редактировать план сети
    result "  images/icons/atantion.bmp missing:"
    expect_box "images/icons/atantion.bmp" 5
    EDITOR=$(wait_window "^Редактирование сети" 5) || fault "the editor did not open after the message"
    restore images/icons/atantion.bmp
    use_window "$EDITOR"
    rl_plan 3 link
    spoil images/icons/calc.bmp missing
    rl_calculate 95 20 2
    result "  images/icons/calc.bmp missing:"
    expect_box "images/icons/calc.bmp"
    expect_no_box 1 # the calculation itself goes on
    restore images/icons/calc.bmp
    shot work_calc
    rl_quit
    finish
}

# The station pictures: opening the editor shows every slot's normal picture
# (loaded in slot order, the first failing one is reported); a station's
# chosen picture is loaded when it is chosen in link mode.
case_rl_stations() {
    begin "rl_stations" "reliabilitylab, images/ats/*.bmp missing one at a time"
    rl_start
    rl_enter
    rl_work
    rl_editor
    rl_plan 10
    for k in $(seq 1 10); do
        how=missing
        [[ $k -eq 1 ]] && how=folder
        spoil "images/ats/$k.bmp" "$how"
        click 250 21 # Редактировать план сети
        result "  images/ats/$k.bmp $how:"
        expect_box "images/ats/$k.bmp"
        restore "images/ats/$k.bmp"
        EDITOR=$(wait_window "^Редактирование сети" 5) || { fault "the editor did not open"; continue; }
        use_window "$EDITOR"
        click 416 549 # Завершить
        use_window "$WORK"
    done
    rl_editor
    click 154 560 # Добавление/удаление соед. путей
    for k in $(seq 1 10); do
        spoil "images/ats/${k}ch.bmp" missing
        click "$(station_x "$k")" "$(station_y "$k")"
        result "  images/ats/${k}ch.bmp missing:"
        expect_box "images/ats/${k}ch.bmp"
        restore "images/ats/${k}ch.bmp"
        click "$(station_x "$k")" "$(station_y "$k")" # the same station again: no link
        expect_no_box 0.3
    done
    shot stations_chosen
    click 416 549 # Завершить
    rl_quit
    finish
}

# The pages, shown by the page view, which shows its own error page for a
# file it cannot open; and the page engine module beside the program.
# The pages are read at each page command: one run, each page spoiled in
# turn just before its command and put back after it.
case_rl_pages() {
    begin "rl_pages" "reliabilitylab, the pages missing or unreadable one at a time"
    rl_start
    rl_enter
    for page in "104 Texts/2.htm missing" "224 Texts/1.htm missing" "364 Texts/metoda.htm missing" \
        "224 Texts/1.htm folder"; do
        read -r px file how <<<"$page"
        spoil "$file" "$how"
        click "$px" 44 2
        result "  $file $how: no message box is due"
        expect_no_box 1
        shot "$(basename "$file" .htm)_$how"
        restore "$file"
    done
    rl_quit
    finish
}

case_rl_pageengine() {
    for how in missing folder; do
        begin "rl_pageengine_$how" "reliabilitylab, liblab_pageengine.so $how"
        spoil liblab_pageengine.so "$how"
        rl_start
        rl_enter
        click 104 44
        expect_box "lab_pageengine" 10
        click 224 44
        expect_box "lab_pageengine" 10 # every page command tells it again
        rl_quit
        finish
    done
}

# --- channelplanlab -------------------------------------------------------------
case_cpl_cursor() {

    for how in missing folder empty; do
        begin "cpl_cursor_$how" "channelplanlab, cursor.bmp $how"
        spoil cursor.bmp "$how"
        BOX_TITLE="ПРК"
        EXCLUDE=""
        start channelplanlab
        expect_box "cursor.bmp" 30
        MAIN=$(wait_window "^ПРК\$" 10) || fault "no main window"
        EXCLUDE=$MAIN
        sleep 0.5
        shot main
        # the window answers: F1 shows the key help
        xdotool windowfocus "$MAIN" 2>/dev/null
        xdotool key F1
        EXCLUDE=""
        n=0
        for _ in $(seq 1 30); do
            n=$(count_visible .)
            [[ $n -ge 2 ]] && break
            sleep 0.1
        done
        [[ $n -ge 2 ]] || fault "the main window does not answer (no help window on F1)"
        shot help
        lab_stop # the program has no exit command of its own
        [[ $CASE_OK -eq 1 ]] && result "  ok ($((SECONDS - CASE_START)) s)" || failures=$((failures + 1))
    done
}

# The method page, opened at the start (the desktop entry's action) in its
# window: its own error page for a page that cannot be read, a message for a
# page engine that cannot be loaded; the main window answers after either.
cpl_answers() {
    local main n=0 EXCLUDE=""
    main=$(wait_window "^ПРК\$" 10) || { fault "no main window"; return; }
    xdotool windowfocus "$main" 2>/dev/null
    xdotool key F1
    for _ in $(seq 1 30); do
        n=$(count_visible "^Справка по клавишам\$")
        [[ $n -ge 1 ]] && break
        sleep 0.1
    done
    [[ $n -ge 1 ]] || fault "the main window does not answer (no help window on F1)"
}
case_cpl_page() {
    for how in missing folder; do
        begin "cpl_page_$how" "channelplanlab, prk/metoda.htm $how"
        spoil prk/metoda.htm "$how"
        BOX_TITLE="ПРК"
        EXCLUDE=""
        start channelplanlab -- --method
        wait_window "^Методические указания\$" 30 >/dev/null || fault "no method page window"
        EXCLUDE=$(wait_window "^ПРК\$" 10)
        result "  prk/metoda.htm $how: no message box is due"
        expect_no_box 3
        shot page
        cpl_answers
        lab_stop # the program has no exit command of its own
        [[ $CASE_OK -eq 1 ]] && result "  ok ($((SECONDS - CASE_START)) s)" || failures=$((failures + 1))
    done
}
case_cpl_pageengine() {
    begin "cpl_pageengine_missing" "channelplanlab, liblab_pageengine.so missing"
    spoil liblab_pageengine.so missing
    BOX_TITLE="ПРК"
    start channelplanlab -- --method
    EXCLUDE=$(wait_window "^ПРК\$" 30) || fault "no main window"
    expect_box "lab_pageengine" 15
    cpl_answers
    lab_stop
    [[ $CASE_OK -eq 1 ]] && result "  ok ($((SECONDS - CASE_START)) s)" || failures=$((failures + 1))
}

# --- coursebook -------------------------------------------------------------------

BOOK="^Учебник по курсу"
cb_start() {
    BOX_TITLE="Учебник"
    EXCLUDE=""
    start coursebook
    MAIN=$(wait_window "$BOOK" 30) || { fault "no window"; return 1; }
    use_window "$MAIN"
    sleep 1
    click $((680 - 8 + 40)) $((432 + 35)) 0.5 # Далее on the title page
}
# The menu's Выход ends the program.
cb_quit() {
    cb_main
    click $((528 + 84)) 35
}
# A chapter page from the menu: Теория, then Глава n.
cb_chapter() {
    click $((80 + 84)) 35 0.5 # Теория
    local xs=(0 13 166 320)
    click $((xs[$1] + 69)) 35 3 # Глава n
}
# The page view makes the window's native window anew: find it again.
cb_main() {
    MAIN=$(wait_window "$BOOK" 5) || { fault "the window is gone"; return 1; }
    use_window "$MAIN"
}
cb_back() {
    cb_main
    click $((628 + 69)) 35 0.5 # Выход в меню
}

# The pages and their pictures are read at each chapter command: one run,
# each file spoiled in turn just before its command and put back after it.
case_cb_pages() {
    begin "cb_pages" "coursebook, the pages and their pictures missing or unreadable one at a time"
    cb_start
    click $((80 + 84)) 35 0.5 # Теория
    for page in "1 files/1/1.htm missing" "2 files/2/2.htm missing" "1 files/1/1.htm folder" \
        "3 files/3/3..htm missing" "1 files/1/topology.png missing" "3 files/3/levels.png missing"; do
        read -r chapter file how <<<"$page"
        spoil "$file" "$how"
        cb_main
        xs=(0 13 166 320)
        click $((xs[chapter] + 69)) 35 2.5 # Глава n
        result "  $file $how: no message box is due"
        expect_no_box 0.5
        shot "$(basename "$file")_$how"
        restore "$file"
    done
    cb_back
    cb_quit
    finish
}

case_cb_pageengine() {
    for how in missing folder; do
        begin "cb_pageengine_$how" "coursebook, liblab_pageengine.so $how"
        spoil liblab_pageengine.so "$how"
        cb_start
        cb_chapter 1
        expect_box "lab_pageengine" 10
        shot after
        cb_back
        cb_quit
        finish
    done
}

# The scratch files of the question lists live in a private folder under the
# temporary folder of the system; a temporary folder that does not exist.
case_cb_tmpdir() {
    begin "cb_tmpdir_missing" "coursebook, temporary folder missing"
    BOX_TITLE="Учебник"
    EXCLUDE=""
    start coursebook TMPDIR="$LAB_SCRATCH/no-such-folder"
    expect_box "no-such-folder" 30
    MAIN=$(wait_window "$BOOK" 10) || fault "no window"
    use_window "$MAIN"
    sleep 1
    click $((680 - 8 + 40)) $((432 + 35)) 0.5
    click $((304 + 84)) 35 0.5 # Тест
    click $((14 + 69)) 35 1    # Глава 1
    take_box 3 && result "  the test: message box $BOX_SHOT"
    shot test
    click $((297 + 96)) $((57 + 385 + 20)) 0.6 # Ввести
    take_box 3 && result "  Ввести: message box $BOX_SHOT"
    alive || fault "the program ended at the test"
    click $((632 + 69)) 35 0.5
    cb_quit
    finish
}

# The cases named as arguments (each is a test of its own), or all.
if [[ $# -eq 0 ]]; then
    mapfile -t cases < <(declare -F | sed -n 's/^declare -f case_//p')
    set -- "${cases[@]}"
fi
for c in "$@"; do
    declare -F "case_$c" >/dev/null || { echo "no case $c" >&2; exit 2; }
    "case_$c"
done

echo
if [[ $failures -gt 0 ]]; then
    echo "smoke_datafiles: $failures case(s) failed, see $ART/results.txt"
    exit 1
fi
echo "smoke_datafiles: all cases passed"
