# Shared by the smoke scripts: source it after `set -euo pipefail`.
# Needs $LAB_RUN_DIR and $LAB_ARTIFACTS; gives a scratch folder $work, ends
# the program whose pid is in $pid at exit, and the helpers below.

: "${LAB_RUN_DIR:?}" "${LAB_ARTIFACTS:?}"
mkdir -p "$LAB_ARTIFACTS"
work=$(mktemp -d)
pid=""
smoke_cleanup() {
    if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" || true; fi
    rm -rf "$work"
}
trap smoke_cleanup EXIT

# Stops the test with a message, a screenshot and the program's output
# ($work/out.log, if the script sent it there).
fail() {
    echo "FAIL: $*" >&2
    import -window root "$LAB_ARTIFACTS/failure.png" || true
    [[ -f "$work/out.log" ]] && cp "$work/out.log" "$LAB_ARTIFACTS/program.log"
    exit 1
}

# Waits up to $2 seconds for a visible window named by the pattern $1 and
# prints its id (a window that vanishes during the search is tried again).
wait_window() {
    local id=""
    for _ in $(seq 1 $(($2 * 5))); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}

# Waits up to 10 seconds until no visible window is named by the pattern $1.
wait_gone() {
    for _ in $(seq 1 50); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    return 1
}
