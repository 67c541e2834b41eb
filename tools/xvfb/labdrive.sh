# shellcheck shell=bash
# Drives the real programs under an X server (Xvfb): the one library of the
# smoke tests, the screenshot scripts and the start-up measurement. Source it;
# it works with and without `set -e`.
#
#   lab_init OUTDIR          pictures and logs go to OUTDIR; a scratch folder
#                            $LAB_SCRATCH; at exit every started program is
#                            ended and the scratch folder removed
#   lab_screenshots PROG ARGS...
#                            the argument handling of a screenshot script
#                            (OUTDIR [1|2]): runs the script again under a
#                            private Xvfb of the scale's size, then lab_init
#   lab_xvfb [--fresh] WxH CMD...
#                            runs CMD under a private Xvfb of that size on a
#                            free display; the server ends with it. --fresh:
#                            with a home and temporary folder of its own
#   lab_fresh                a fresh home, temporary and runtime folder
#                            ($LAB_HOME, $LAB_TMP, $LAB_RUNTIME) and the
#                            environment $LAB_ENV (an env command) using them;
#                            SIGINT at its default, as a desktop or a
#                            terminal starts a program (a script's background
#                            job would have it ignored, which the programs keep)
#   lab_start [-C DIR] [-l LOG] PROG [VAR=VALUE...]
#                            starts PROG (a name in DIR, or a path) in DIR
#                            (default $LAB_RUN_DIR) after lab_fresh, its
#                            output in OUTDIR/LOG.log; its pid is $pid
#   lab_a11y_session         a session bus of its own with the accessibility
#                            bus (AT-SPI) on it, for the programs started
#                            after it and for tools/a11y/walk.py; $A11Y runs
#                            the walk
#   a11y_check WINDOW        walks the program's showing window WINDOW (part of
#                            its name) as an assistive technology does; a
#                            failed check for a control without role or name
#   a11y_focused             the focused control, "role: name"
#   a11y_tab_to NAME [N] [KEY]  presses KEY (Tab) up to N (20) times until the
#                            control named NAME has the focus
#   a11y_listen              starts the recording listener (a screen reader's
#                            stand-in) on the program: $LAB_HEARD is its log
#   a11y_mark                the point of the log after which a11y_heard looks
#   a11y_heard WORDS [S]     waits S (5) seconds for WORDS in what was heard
#                            since the mark (a focus, a notification, a change
#                            of the focused control); fails when not heard
#   lab_grab_keys KEYSYM...  another client takes those keys for itself, as a
#                            screen reader takes Insert (grabkey.c); the keys
#                            it got are in $LAB_GRABBED, one a line
#   alive, lab_stop, wait_exit SECONDS
#   wait_loaded NAME SECONDS waits until the program has a file of that name
#                            (a library, a module) mapped
#   fail MSG / bad MSG       stop the script / count a failed check
#                            ($LAB_FAILURES), each with a picture and the log;
#                            lab_end NAME exits, with 1 after any of them
#   visible PATTERN, wait_window PATTERN SECONDS, wait_windows PATTERN N [S],
#   wait_count PATTERN N [S], wait_gone PATTERN, answer_box PATTERN [N] [SHOT],
#   use_window ID, find_window PATTERN
#   click X Y [PAUSE], click_button B X Y [PAUSE], type_text TEXT [DELAY],
#   keys KEY..., times N KEY
#   lab_pass_conclusions     the report's conclusions window passed on
#   shot NAME [PAUSE], shot_window NAME [PAUSE], crop NAME RECT OUT,
#   count_colour NAME RECT COLOUR, differ FILE FILE,
#   wait_colour NAME RECT COLOUR N [SECONDS]   (until N pixels of it are shown)
#
#   lab_run_folder [DIR]     the run folder DIR (default: build/run of the
#                            repository) as an absolute path
#   lab_measure PREPARE AFTER ARGS...
#                            the two halves of a measuring script (below)
#   roads through the programs shared by several scripts: rl_main_window,
#   rl_sign_in, rl_work_window, rl_editor_window, rl_three_stations,
#   rl_editor_done, rl_experiment; cell, cpl_square_nodes,
#   cpl_square_weights, cpl_square_paths, cpl_square_requirements
#
# Window patterns are xdotool's (extended regular expressions on the window
# name); while a program runs ($pid set), only its own windows are seen.
# Client points and rectangles (w×h+x+y) are relative to the current window
# (X, Y from use_window) and given in the program's logical pixels (times
# $LAB_SCALE for clicks).

LAB_DRIVE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
LAB_SCALE=${LAB_SCALE:-1}
LAB_HOVER=${LAB_HOVER:-0.15}          # between moving the mouse and clicking
LAB_PAUSE=${LAB_PAUSE:-0.3}           # after a click
LAB_SHOT_PAUSE=${LAB_SHOT_PAUSE:-0.4} # before a picture
LAB_SHOT_PREFIX=${LAB_SHOT_PREFIX:-}  # put before every picture's name
LAB_NET_TITLES=${LAB_NET_TITLES:-}    # 1: match the UTF-8 _NET_WM_NAME only
LAB_FAILURES=0
LAB_PIDS=()
LAB_STARTS=0
LAB_A11Y_WALKS=0
LAB_LOG=""
pid=""

# --- set-up and clean-up -------------------------------------------------------

lab_init() {
    LAB_OUT=${1:?lab_init OUTDIR}
    mkdir -p "$LAB_OUT"
    LAB_OUT=$(cd "$LAB_OUT" && pwd)
    LAB_SCRATCH=$(mktemp -d)
    trap lab_cleanup EXIT
}

lab_cleanup() {
    local p
    for p in "${LAB_PIDS[@]}"; do
        if kill -0 "$p" 2>/dev/null; then
            kill "$p" 2>/dev/null || true
            wait "$p" 2>/dev/null || true
        fi
    done
    [[ -n ${LAB_SCRATCH:-} ]] && rm -rf "$LAB_SCRATCH"
    return 0
}

# Runs CMD under an Xvfb of its own (tools/xvfb/withxvfb.sh).
lab_xvfb() { bash "$LAB_DRIVE_DIR/withxvfb.sh" "$@"; }

# Usage: lab_screenshots PROGRAM "$@" in a screenshot script.
lab_screenshots() {
    local program=$1
    shift
    if [[ $# -lt 1 || $# -gt 2 || ! ${2:-1} =~ ^[12]$ ]]; then
        echo "usage: $0 OUTDIR [1|2]" >&2
        echo "  takes the screenshots of $program at scale 1 (1024x768) or 2 (2048x1536);" >&2
        echo "  the program is started from \$LAB_RUN_DIR, or build/run of the repository" >&2
        exit 2
    fi
    local scale=${2:-1} run
    run=${LAB_RUN_DIR:-$LAB_DRIVE_DIR/../../build/run}
    [[ -x $run/$program ]] || { echo "no $run/$program (set LAB_RUN_DIR or build first)" >&2; exit 2; }
    mkdir -p "$1"
    local out
    out=$(cd "$1" && pwd)
    if [[ -z ${LAB_XVFB_INNER:-} ]]; then
        LAB_XVFB_INNER=1 LAB_RUN_DIR=$(cd "$run" && pwd) \
            lab_xvfb "$((1024 * scale))x$((768 * scale))" bash "$0" "$out" "$scale"
        exit
    fi
    LAB_SCALE=$scale
    if [[ $scale == 2 ]]; then export QT_SCALE_FACTOR=2; else unset QT_SCALE_FACTOR; fi
    lab_init "$out"
    echo "$program at scale $scale:"
}

# The run folder $1 (default: build/run of the repository), absolute.
lab_run_folder() { (cd "${1:-$LAB_DRIVE_DIR/../../build/run}" && pwd); }

# A measuring script runs itself again under a 1024x768 Xvfb:
#   lab_measure PREPARE AFTER "$@"
# Outside, it makes the work folder $work, calls the function PREPARE (which
# builds the helpers into it), runs the script with the same arguments under
# the Xvfb, calls AFTER (unless empty), removes $work and exits with the inner
# run's status. Inside, it sets $work (also $LAB_SCRATCH) and the xcb
# platform, and returns.
lab_measure() {
    local prepare=$1 after=$2
    shift 2
    if [[ -z ${MEASURE_INSIDE_XVFB:-} ]]; then
        lab_init "$(mktemp -d)"
        work=$LAB_SCRATCH
        "$prepare"
        local rc=0
        MEASURE_INSIDE_XVFB=1 MEASURE_WORK="$work" lab_xvfb 1024x768 bash "$0" "$@" || rc=$?
        [[ -z $after ]] || "$after"
        rm -rf "$LAB_OUT"
        exit "$rc"
    fi
    work=$MEASURE_WORK
    LAB_SCRATCH=$work
    export QT_QPA_PLATFORM=xcb
}

# --- the programs --------------------------------------------------------------

lab_fresh() {
    LAB_STARTS=$((LAB_STARTS + 1))
    local base=$LAB_SCRATCH/start$LAB_STARTS
    LAB_HOME=$base/home
    LAB_TMP=$base/tmp
    LAB_RUNTIME=$base/runtime
    mkdir -p "$LAB_HOME" "$LAB_TMP" "$LAB_RUNTIME"
    chmod 700 "$LAB_RUNTIME"
    LAB_ENV=(env --default-signal=INT -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME
        HOME="$LAB_HOME" TMPDIR="$LAB_TMP" XDG_RUNTIME_DIR="$LAB_RUNTIME")
}

lab_start() {
    local dir=${LAB_RUN_DIR:-.} log=""
    while [[ $# -gt 0 ]]; do
        case $1 in
        -C) dir=$2; shift 2 ;;
        -l) log=$2; shift 2 ;;
        *) break ;;
        esac
    done
    local prog=$1
    shift
    [[ $prog == */* ]] || prog=./$prog
    [[ -n $log ]] || log=$(basename "$prog")
    # settings VAR=value, then after -- the program's own arguments
    local settings=() args=()
    while [[ $# -gt 0 && $1 != -- ]]; do settings+=("$1"); shift; done
    [[ $# -gt 0 ]] && { shift; args=("$@"); }
    LAB_LOG=$LAB_OUT/$log.log
    lab_fresh
    (cd "$dir" && exec "${LAB_ENV[@]}" "${settings[@]}" "$prog" "${args[@]}") >"$LAB_LOG" 2>&1 &
    pid=$!
    LAB_PIDS+=("$pid")
}

# A private session bus (its address exported) and the AT-SPI bus launcher on
# it, each with a home and runtime folder of its own in the scratch folder;
# the programs are told to speak through it. Both end with the script.
lab_a11y_session() {
    local dir=$LAB_SCRATCH/a11y i
    mkdir -p "$dir/home" "$dir/runtime"
    chmod 700 "$dir/runtime"
    local env=(env HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" GSETTINGS_BACKEND=memory)
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/bus"
    "${env[@]}" dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" \
        >"$LAB_OUT/session-bus.log" 2>&1 &
    LAB_PIDS+=("$!")
    for ((i = 0; i < 50; i++)); do [[ -S $dir/bus ]] && break; sleep 0.1; done
    [[ -S $dir/bus ]] || { echo "no session bus" >&2; return 1; }
    "${env[@]}" /usr/libexec/at-spi-bus-launcher --launch-immediately >"$LAB_OUT/at-spi.log" 2>&1 &
    LAB_PIDS+=("$!")
    for ((i = 0; i < 50; i++)); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' && break
        sleep 0.1
    done
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    A11Y=(/usr/bin/python3 "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/a11y/walk.py")
}

a11y_check() {
    local log=$LAB_OUT/a11y-$((++LAB_A11Y_WALKS)).txt
    "${A11Y[@]}" check "$pid" "$1" >"$log" 2>&1 || bad "controls without role or name in \"$1\": $(grep -c FAULT "$log") ($log)"
    grep FAULT "$log" >&2 || true
}
a11y_focused() { "${A11Y[@]}" focused "$pid"; }
a11y_tab_to() {
    local name=$1 n=${2:-20} key=${3:-Tab} i f
    for ((i = 0; i <= n; i++)); do
        f=$(A11Y_WAIT=3 a11y_focused 2>/dev/null) || f=""
        [[ ${f#*: } == "$name" ]] && return 0
        [[ $i -lt $n ]] && keys "$key"
    done
    echo "focus on \"$f\", not \"$name\"" >&2
    return 1
}

a11y_listen() {
    local i
    LAB_HEARD=$LAB_OUT/heard.log
    : >"$LAB_HEARD"
    "${A11Y[@]}" listen "$pid" "$LAB_HEARD" >"$LAB_OUT/listener.log" 2>&1 &
    LAB_PIDS+=("$!")
    for ((i = 0; i < 100; i++)); do grep -q '^ready$' "$LAB_HEARD" && break; sleep 0.1; done
    grep -q '^ready$' "$LAB_HEARD" || { echo "the listener did not start" >&2; return 1; }
    a11y_mark
}
a11y_mark() { LAB_HEARD_MARK=$(wc -l <"$LAB_HEARD"); }
a11y_heard() {
    local words=$1 n=$((${2:-5} * 10)) i
    for ((i = 0; i < n; i++)); do
        tail -n +"$((LAB_HEARD_MARK + 1))" "$LAB_HEARD" | grep -qF -- "$words" && return 0
        sleep 0.1
    done
    echo "not heard: \"$words\"; heard since the mark:" >&2
    tail -n +"$((LAB_HEARD_MARK + 1))" "$LAB_HEARD" >&2
    return 1
}

lab_grab_keys() {
    local i
    cc -O2 -o "$LAB_SCRATCH/grabkey" "$LAB_DRIVE_DIR/grabkey.c" -lX11 || return 1
    LAB_GRABBED=$LAB_OUT/grabbed-keys.txt
    "$LAB_SCRATCH/grabkey" "$@" >"$LAB_GRABBED" 2>&1 &
    LAB_PIDS+=("$!")
    for ((i = 0; i < 50; i++)); do grep -qx ready "$LAB_GRABBED" && return 0; sleep 0.1; done
    echo "grabkey did not start: $(cat "$LAB_GRABBED")" >&2
    return 1
}

alive() { [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; }

# Ends the program.
lab_stop() {
    if alive; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    pid=""
    return 0
}

# Waits up to $1 seconds for the program to end by itself; then its status is
# $LAB_RC and $pid is cleared. Fails while it still runs.
wait_exit() {
    local _
    for _ in $(seq 1 $(($1 * 10))); do
        alive || break
        sleep 0.1
    done
    alive && return 1
    wait "$pid" && LAB_RC=0 || LAB_RC=$?
    pid=""
    return 0
}

# Waits up to $2 seconds for the program to map a file named $1 (a library
# or module it loads itself). Fails when it does not, or has ended.
wait_loaded() {
    local _
    for _ in $(seq 1 $(($2 * 10))); do
        alive || return 1
        grep -q "/$1\$" "/proc/$pid/maps" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# --- failures ------------------------------------------------------------------

_lab_report() {
    echo "FAIL: $*" >&2
    import -window root "$LAB_OUT/${LAB_SHOT_PREFIX}failure.png" 2>/dev/null || true
    if [[ -n $LAB_LOG && -s $LAB_LOG ]]; then
        echo "--- the end of $LAB_LOG:" >&2
        tail -n 20 "$LAB_LOG" >&2 || true
    fi
    return 0
}
# Stops the script with a message, a picture of the screen and the program's log.
fail() {
    _lab_report "$@"
    exit 1
}
# A failed check: the script goes on and ends with lab_end.
bad() {
    _lab_report "$@"
    LAB_FAILURES=$((LAB_FAILURES + 1))
    return 0
}
# Ends the script: status 1 after any failed check.
lab_end() {
    if [[ $LAB_FAILURES -gt 0 ]]; then
        echo "$1: $LAB_FAILURES check(s) failed"
        exit 1
    fi
    echo "$1: all checks passed"
    exit 0
}

# --- windows -------------------------------------------------------------------

# Visible windows whose name matches the pattern $1 (of the program, while one
# runs). With LAB_NET_TITLES=1 the title is read from _NET_WM_NAME: under the
# C locale the toolkit writes the old WM_NAME property in Latin-1.
visible() {
    local scope=()
    [[ -n $pid ]] && scope=(--pid "$pid")
    if [[ -z $LAB_NET_TITLES ]]; then
        xdotool search --all --onlyvisible "${scope[@]}" --name "$1" 2>/dev/null || true
        return 0
    fi
    local w title
    for w in $(xdotool search --all --onlyvisible "${scope[@]}" --name '' 2>/dev/null || true); do
        title=$(xprop -id "$w" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p')
        if grep -qE -- "$1" <<<"$title"; then echo "$w"; fi
    done
    return 0
}
count_visible() { visible "$1" | wc -l; }

# Waits up to $2 seconds (default 15) for a window named by the pattern $1 and
# prints its id; windows listed in $EXCLUDE do not count. Fails at once when
# the program has ended.
wait_window() {
    local id _
    for _ in $(seq 1 "$(awk -v s="${2:-15}" 'BEGIN { print int(s * 10) }')"); do
        id=$(visible "$1" | grep -vxF -f <(printf '%s\n' ${EXCLUDE:-0}) | head -n 1)
        [[ -n $id ]] && { echo "$id"; return 0; }
        [[ -n $pid ]] && ! alive && return 1
        sleep 0.1
    done
    return 1
}

# Waits up to $3 seconds (default 15) until at least $2 windows match $1 and
# prints the newest.
wait_windows() {
    local _
    for _ in $(seq 1 $((${3:-15} * 10))); do
        if [[ $(count_visible "$1") -ge $2 ]]; then
            visible "$1" | tail -n 1
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits up to $3 seconds (default 15) until exactly $2 windows match $1.
wait_count() {
    local _
    for _ in $(seq 1 $((${3:-15} * 10))); do
        [[ $(count_visible "$1") -eq $2 ]] && return 0
        sleep 0.1
    done
    return 1
}

# Answers a message box titled by $1 that comes up within 5 seconds beside the
# $2 windows of that title open before (default 0): photographs it as $3
# (unless empty), presses Return and waits until only those are left. Returns
# 1 when none came, 2 when it did not close.
answer_box() {
    local others=${2:-0}
    wait_windows "$1" $((others + 1)) 5 >/dev/null || return 1
    if [[ -n ${3:-} ]]; then shot "$3" 0.3; fi
    keys Return
    wait_count "$1" "$others" 5 || return 2
}

# Waits up to 15 seconds until no window is named by the pattern $1.
wait_gone() { wait_count "$1" 0; }

# Makes the window $1 the current one: X, Y (its client's origin), WIDTH,
# HEIGHT and WIN.
use_window() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    WIN=$1
}

# Waits up to $2 seconds (default 60) for the window $1 and makes it the
# current one; stops the script when it does not come.
find_window() {
    local id
    id=$(wait_window "$1" "${2:-60}") || fail "no window '$1'"
    use_window "$id"
}

# --- mouse and keys ------------------------------------------------------------

click_button() {
    xdotool mousemove $((X + LAB_SCALE * $2)) $((Y + LAB_SCALE * $3))
    sleep "$LAB_HOVER"
    xdotool click "$1"
    sleep "${4:-$LAB_PAUSE}"
}
# A click at the client point ($1, $2) of the current window.
click() { click_button 1 "$@"; }

type_text() {
    xdotool type --delay "${2:-30}" -- "$1"
    sleep 0.3
}

# Key presses, with a short pause for the program to draw.
keys() {
    xdotool key --delay 15 "$@"
    sleep 0.2
}
times() {
    local a=() _
    for _ in $(seq 1 "$1"); do a+=("$2"); done
    keys "${a[@]}"
}

# --- pictures ------------------------------------------------------------------

# The whole screen as OUTDIR/<prefix>$1.png, after a pause for drawing.
shot() {
    sleep "${2:-$LAB_SHOT_PAUSE}"
    import -window root "$LAB_OUT/$LAB_SHOT_PREFIX$1.png"
    echo "  $LAB_SHOT_PREFIX$1.png" >&2
}
# The current window only.
shot_window() {
    sleep "${2:-$LAB_SHOT_PAUSE}"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$LAB_OUT/$LAB_SHOT_PREFIX$1.png"
    echo "  $LAB_SHOT_PREFIX$1.png" >&2
}

# The client rectangle $1 (w×h+x+y) as a screen geometry.
_lab_rect() {
    local w=${1%%x*} rest=${1#*x}
    local h=${rest%%+*} xy=${rest#*+}
    echo "${w}x${h}+$((X + ${xy%%+*}))+$((Y + ${xy#*+}))"
}
# Cuts the client rectangle $2 out of the picture $1 into the picture $3.
crop() { convert "$LAB_OUT/$1.png" -crop "$(_lab_rect "$2")" +repage "$LAB_OUT/$3.png"; }
# Number of pixels of colour $3 (#RRGGBB) in the client rectangle $2 of picture $1.
count_colour() {
    convert "$LAB_OUT/$1.png" -crop "$(_lab_rect "$2")" +repage -format %c histogram:info:- |
        { grep -i "$3" || true; } | awk -F: '{s += $1} END {print s + 0}'
}
# Waits up to $5 seconds (default 30) until the client rectangle $2 of the
# screen holds at least $4 pixels of the colour $3 (#RRGGBB), taking the
# screen as OUTDIR/<prefix>$1.png each time (the last one stays). Fails when
# it does not come, or the program has ended.
wait_colour() {
    local end=$((SECONDS + ${5:-30})) n
    while :; do
        import -window root "$LAB_OUT/$LAB_SHOT_PREFIX$1.png"
        n=$(count_colour "$LAB_SHOT_PREFIX$1" "$2" "$3")
        [[ $n -ge $4 ]] && return 0
        if ((SECONDS >= end)) || { [[ -n $pid ]] && ! alive; }; then
            echo "  $LAB_SHOT_PREFIX$1.png: $n pixels of $3 in $2, $4 wanted" >&2
            return 1
        fi
        sleep 0.2
    done
}
# Number of pixels in which two picture files differ.
differ() { { compare -metric AE "$1" "$2" null: 2>&1 || true; } | cut -d' ' -f1; }

# --- roads through the programs ------------------------------------------------

# reliabilitylab: waits up to 60 s for the main window and makes it current.
rl_main_window() {
    main=$(wait_window "^Лабораторная работа по теме: Структурная надёжность сети\$" 60) ||
        fail "the main window did not appear"
    use_window "$main"
}
# From the entry screen to the menu, as the student $1 of the group $2.
rl_sign_in() {
    click 152 553 # Начать работу
    type_text "$1"
    click 496 262 # group field
    type_text "$2"
    click 370 377 # Продолжить
}
# The work window from the menu ($form4), current.
rl_work_window() {
    click 596 44 # Выполнение работы
    form4=$(wait_window "^Выполнение работы\$" 10) || fail "the work window did not open"
    use_window "$form4"
}
# The editor of experiment 1 from the work window ($form5), current.
rl_editor_window() {
    click 250 21 # Редактировать план сети
    form5=$(wait_window "^Редактирование сети \\(Опыт N1\\)\$" 10) || fail "the editor did not open"
    use_window "$form5"
    sleep 0.5
}
# In the editor: stations at (152, 150), (352, 150) and (552, 300) of the
# plan, then links 1-2 and 2-3.
rl_three_stations() {
    local s
    for s in "152 150" "352 150" "552 300"; do
        # shellcheck disable=SC2086
        click $s
    done
    click 154 560 # Добавление/удаление соед. путей
    click 152 150
    click 352 150
    click 352 150
    click 552 300
}
rl_editor_done() {
    click 416 549 # Завершить
    wait_gone "^Редактирование сети" || fail "the editor did not close"
}
# In the work window: K $1, N $2 and L $3, then "Расcчитать".
rl_experiment() {
    click 320 325 # Edit1
    type_text "$1"
    click 320 349 # Edit3
    type_text "$2"
    click 320 373 # Edit2
    type_text "$3"
    click 390 349 # Расcчитать
}

# channelplanlab, driven by keys: types a number into the current cell of a
# matrix and confirms it.
cell() { xdotool type --delay 30 -- "$1"; keys Return; }
# Nodes 1 (190, 250), 2 (270, 250), 3 (270, 330), 4 (190, 330), 16 cursor
# steps of 5 pixels apart, from the cursor's first place; it ends on node 4.
cpl_square_nodes() {
    keys space
    times 16 Right; keys space
    times 16 Down; keys space
    times 16 Left; keys space
}
# Weights 10 on the links 1-2, 2-3, 3-4, 4-1: cells (2, 1), (3, 2), (4, 3),
# (4, 1) of the weights matrix (F6), which stays open.
cpl_square_weights() {
    keys F6
    keys Right; cell 10
    keys Down Right; cell 10
    keys Down Right; cell 10
    keys Up Up; cell 10
}
# In the graph, from node 1: paths 1-2-3 and 1-4-3 of pair 1 -> 3 and 2-3-4
# of pair 2 -> 4; the cursor ends on node 4.
cpl_square_paths() {
    keys Return; times 16 Right; keys Return; times 16 Down; keys Return End
    times 16 Left; times 16 Up; keys Return
    times 16 Down; keys Return; times 16 Right; keys Return End
    times 16 Up; keys Return; times 16 Down; keys Return; times 16 Left; keys Return End
}
# Requirements 8 for 1 -> 3 (cell (3, 1)) and 5 for 2 -> 4 (cell (4, 2)) in
# the requirements matrix (F7), which stays open.
cpl_square_requirements() {
    keys F7
    keys Right Right; cell 8
    keys Down Right; cell 5
}
# The paths table of that square (F8), filled as an admissible plan: columns
# 3..6 are the links 1-2, 2-3, 3-4, 4-1; rows 2 and 3 the paths of pair 1,
# row 4 the path of pair 2, row 5 the residues.
cpl_square_table() {
    keys F8
    keys ctrl+Home Down
    keys Right Right Right; cell 4
    keys Right; cell 4
    keys Down Right; cell 4
    keys Right; cell 4
    keys Down Left; cell 5
    keys Left; cell 5
    keys Down; cell 1
    keys Left; cell 6
    keys Right Right; cell 1
    keys Right; cell 6
}

# The conclusions window that saving and printing the report open first,
# passed on with Ctrl+Enter (nothing typed: the report keeps its lines).
lab_pass_conclusions() {
    wait_window "^Выводы по работе\$" 10 >/dev/null || fail "no conclusions window before the report's dialog"
    sleep 0.3
    keys ctrl+Return
    wait_gone "^Выводы по работе\$" || fail "the conclusions window stayed open"
}

# Ctrl+S in the current window, the report saved as $1 through the save
# dialog; fails unless the file is written and the dialog gone.
lab_save_report() {
    local report="$1" _
    keys ctrl+s
    lab_pass_conclusions
    wait_window "^Сохранить отчёт в PDF…\$" 10 >/dev/null || fail "Ctrl+S opened no save dialog"
    keys ctrl+a
    type_text "$report" 20
    keys Return
    for _ in $(seq 1 50); do
        [[ -s "$report" ]] && break
        sleep 0.2
    done
    [[ -s "$report" ]] || fail "no report at $report"
    wait_gone "^Сохранить отчёт в PDF…\$" || fail "the save dialog stayed open"
}
