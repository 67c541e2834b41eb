#!/usr/bin/env bash
# The real programs under Xvfb, started as a terminal's user starts a
# program that must outlive it or ignore Ctrl+C: under nohup, SIGHUP (the
# terminal closed) does not end the program; started with SIGINT ignored
# (by a starter that traps it, as a shell's background job is), SIGINT does
# not end it. SIGTERM still ends it with status 0.
set -euo pipefail

# shellcheck source=../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
: "${LAB_RUN_DIR:?}"
lab_init "${LAB_ARTIFACTS:?}"

declare -A TITLE=([reliabilitylab]='^Лабораторная работа по теме' [channelplanlab]='^ПРК$'
                  [coursebook]='^Учебник по курсу')

# Starts $1 through the starter $3... (the command that runs the program,
# given to env before it), sends SIG$2 once its window is up and checks that
# it still runs 2 s later; then SIGTERM must end it with status 0.
outlives() {
    local prog=$1 sig=$2
    shift 2
    lab_start -l "$prog-$sig" "$prog" "$@"
    wait_window "${TITLE[$prog]}" 30 >/dev/null || fail "$prog: no window within 30 s"
    sleep 1
    kill -s "$sig" "$pid"
    sleep 2
    if ! alive; then
        wait "$pid" && LAB_RC=0 || LAB_RC=$?
        pid=""
        bad "$prog ($1) ended on SIG$sig with status $LAB_RC"
        return
    fi
    wait_window "${TITLE[$prog]}" 1 >/dev/null || bad "$prog ($1): its window is gone after SIG$sig"
    kill -TERM "$pid"
    wait_exit 30 || fail "$prog ($1): SIGTERM did not end it"
    [[ $LAB_RC -eq 0 ]] || bad "$prog ($1) ended with status $LAB_RC after SIGTERM"
    echo "$prog: SIG$sig ignored ($1), SIGTERM -> status 0"
}

program() {
    outlives "$1" HUP nohup
    # the trap is set in a shell that then becomes the program ($0)
    # shellcheck disable=SC2016
    outlives "$1" INT bash -c 'trap "" INT; exec "$0"'
}
case_reliabilitylab() { program reliabilitylab; }
case_channelplanlab() { program channelplanlab; }
case_coursebook() { program coursebook; }

if [[ $# -eq 0 ]]; then
    mapfile -t cases < <(declare -F | sed -n 's/^declare -f case_//p')
    set -- "${cases[@]}"
fi
for c in "$@"; do
    declare -F "case_$c" >/dev/null || { echo "no case $c" >&2; exit 2; }
    "case_$c"
done
lab_end "nohup"
