# Shared part of the screenshot scripts: argument handling, a private Xvfb
# server, waiting for windows and taking pictures. Sourced by
# tools/screenshots/channelplanlab.sh and coursebook.sh; expects PROGRAM
# to be set.
set -euo pipefail

usage() {
    echo "usage: $0 OUTDIR [1|2]" >&2
    echo "  takes the screenshots of $PROGRAM at scale 1 (1024x768) or 2 (2048x1536);" >&2
    echo "  the program is started from \$LAB_RUN_DIR, or build/run of the repository" >&2
    exit 2
}

[[ $# -ge 1 && $# -le 2 ]] || usage
OUT=$1
SCALE=${2:-1}
[[ $SCALE == 1 || $SCALE == 2 ]] || usage

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
RUN=${LAB_RUN_DIR:-$ROOT/build/run}
[[ -x "$RUN/$PROGRAM" ]] || { echo "no $RUN/$PROGRAM (set LAB_RUN_DIR or build first)" >&2; exit 2; }
RUN=$(cd "$RUN" && pwd)
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)

# Outside the private X server: start one and run this script again in it.
if [[ -z ${SHOTS_INNER:-} ]]; then
    export SHOTS_INNER=1 LAB_RUN_DIR=$RUN
    exec xvfb-run -a -s "-screen 0 $((1024 * SCALE))x$((768 * SCALE))x24 -nolisten tcp" \
        bash "$0" "$OUT" "$SCALE"
fi

export QT_SCALE_FACTOR=$SCALE
SCRATCH=$(mktemp -d)
mkdir -p "$SCRATCH/home" "$SCRATCH/tmp" "$SCRATCH/runtime"
chmod 700 "$SCRATCH/runtime"
PID=""
cleanup() {
    if [[ -n $PID ]] && kill -0 "$PID" 2>/dev/null; then kill "$PID"; wait "$PID" 2>/dev/null || true; fi
    rm -rf "$SCRATCH"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    import -window root "$OUT/failure.png" || true
    exit 1
}

# Starts the program from the run folder with a fresh home and temporary folder.
start_program() {
    cd "$RUN"
    env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
        HOME="$SCRATCH/home" TMPDIR="$SCRATCH/tmp" XDG_RUNTIME_DIR="$SCRATCH/runtime" \
        "./$PROGRAM" >"$OUT/$PROGRAM.log" 2>&1 &
    PID=$!
}

# Visible windows whose name matches the pattern.
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
count_visible() { visible "$1" | wc -l; }

# Waits until at least $2 visible windows match $1; prints the newest.
wait_windows() {
    local pattern=$1 n=${2:-1}
    for _ in $(seq 1 150); do
        if [[ $(count_visible "$pattern") -ge $n ]]; then
            visible "$pattern" | tail -n 1
            return 0
        fi
        sleep 0.1
    done
    fail "no window \"$pattern\" (wanted $n)"
}

# Waits until exactly $2 visible windows match $1.
wait_count() {
    local pattern=$1 n=$2
    for _ in $(seq 1 150); do
        [[ $(count_visible "$pattern") -eq $n ]] && return 0
        sleep 0.1
    done
    fail "expected $n windows \"$pattern\", see $(count_visible "$pattern")"
}

# One picture of the whole screen, named $1.png.
shot() {
    sleep 0.4
    import -window root "$OUT/$1.png"
    echo "  $1.png"
}

# Key presses, with a short pause for the program to draw.
keys() { xdotool key --delay 15 "$@"; sleep 0.2; }
times() { local n=$1 k=$2 a=(); for _ in $(seq 1 "$n"); do a+=("$k"); done; keys "${a[@]}"; }
