#!/usr/bin/env bash
# Runs a command under an Xvfb server of its own:
#   withxvfb.sh [--fresh] WxH CMD...
# Xvfb (24 bits, no TCP) picks a free display itself (-displayfd), so any
# number of these run side by side; CMD starts once the server answers, with
# DISPLAY set. The server does not reset when its last client leaves
# (-noreset: a resetting server refuses the next client for a moment). With
# --fresh, CMD gets new empty folders as HOME, TMPDIR and XDG_RUNTIME_DIR,
# the user's other XDG folders unset and no session bus. Exits with CMD's status; the server and
# the folders go when CMD ends, and when this script is stopped by TERM or
# INT (CMD gets a TERM first). lab_add_smoke_test (cmake/LabTest.cmake) runs
# every smoke test with this; scripts use it as lab_xvfb (labdrive.sh).
set -uo pipefail
fresh=0
if [[ ${1:-} == --fresh ]]; then
    fresh=1
    shift
fi
size=${1:?usage: withxvfb.sh [--fresh] WxH CMD...}
shift
dir=$(mktemp -d)
xpid=""
cmd=""
end() {
    if [[ -n $cmd ]]; then
        kill -TERM "$cmd" 2>/dev/null
        wait "$cmd" 2>/dev/null
    fi
    if [[ -n $xpid ]]; then
        kill -TERM "$xpid" 2>/dev/null
        wait "$xpid" 2>/dev/null
    fi
    rm -rf "$dir"
    return 0
}
trap end EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
    3>"$dir/display" </dev/null >"$dir/xvfb.log" 2>&1 &
xpid=$!
# the number is written once the server takes connections; one is made to be sure
number=""
for _ in $(seq 1 600); do
    number=$(head -n 1 "$dir/display")
    [[ -n $number ]] && DISPLAY=:$number xdotool getdisplaygeometry >/dev/null 2>&1 && break
    number=""
    kill -0 "$xpid" 2>/dev/null || break
    sleep 0.05
done
if [[ -z $number ]]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
fi

export DISPLAY=:$number
if ((fresh)); then
    mkdir -p "$dir/home" "$dir/tmp" "$dir/runtime"
    chmod 700 "$dir/runtime"
    unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
    export HOME=$dir/home TMPDIR=$dir/tmp XDG_RUNTIME_DIR=$dir/runtime
    # No session bus: neither the user's nor one that libdbus would launch
    # for the display (dbus-launch writes it into ~/.dbus). A script that
    # needs one starts its own and sets the address.
    export DBUS_SESSION_BUS_ADDRESS=disabled:
fi
# in the background, so that a signal is taken at once
"$@" &
cmd=$!
rc=0
wait "$cmd" || rc=$?
cmd=""
exit "$rc"
