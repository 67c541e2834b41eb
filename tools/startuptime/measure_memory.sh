#!/usr/bin/env bash
# Measures the memory each program holds on its first screen: the sum of the
# proportional set size (PSS, /proc/PID/smaps_rollup) of the program and all
# its child processes (the page engine's helpers are children), a few seconds
# after its window appeared and before any input. All programs in one
# interleaved run under one Xvfb (1024 × 768, no window manager), a fresh
# home and temporary folder for every start.
# Usage: tools/startuptime/measure_memory.sh [run folder] [rounds] [other run folder]
#   run folder: the folder with the programs and their data (default build/run)
#   rounds:     measured starts of each program, in turn (default 9)
#   other run folder: measured in the same run, interleaved (another build,
#               e.g. the one before a change); its lines are marked "other"
# WAIT=SECONDS: how long after the window appeared (default 4).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../xvfb/labdrive.sh
source "$here/../xvfb/labdrive.sh"
root="$(cd "$here/../.." && pwd)"
run="$(cd "${1:-$root/build/run}" && pwd)"
rounds="${2:-9}"
other="${3:+$(cd "$3" && pwd)}"
programs=(reliabilitylab coursebook channelplanlab)
for p in "${programs[@]}"; do
    for r in "$run" $other; do
        [[ -x "$r/$p" ]] || { echo "no $p in $r" >&2; exit 2; }
    done
done

if [[ -z "${MEASURE_INSIDE_XVFB:-}" ]]; then
    MEASURE_INSIDE_XVFB=1 lab_xvfb 1024x768 bash "$0" "$run" "$rounds" $other
    exit
fi

lab_init "$(mktemp -d)"
work=$LAB_SCRATCH
export QT_QPA_PLATFORM=xcb
declare -A TITLE=([reliabilitylab]='^Лабораторная работа по теме' [channelplanlab]='^ПРК$'
                  [coursebook]='^Учебник по курсу')

# the process $1 and all below it
tree() {
    local c
    echo "$1"
    for c in $(cat /proc/"$1"/task/*/children 2>/dev/null); do tree "$c"; done
}
# PSS of the process tree of $1 in KiB, and the number of processes
pss() {
    local p sum=0 n=0 kb
    for p in $(tree "$1"); do
        kb=$(awk '/^Pss:/ {print $2}' /proc/"$p"/smaps_rollup 2>/dev/null) || continue
        [[ -n $kb ]] || continue
        sum=$((sum + kb))
        n=$((n + 1))
    done
    echo "$sum $n"
}
# one start of program $2 from folder $1, its figure into $3
measure() {
    local id
    lab_start -C "$1" -l "$(basename "$3" .txt)" "$1/$2"
    if id=$(wait_window "${TITLE[$2]}" 60); then
        sleep "${WAIT:-4}"
        pss "$pid" >>"$3"
    else
        echo "$2 from $1: no window" >&2
    fi
    lab_stop
    rm -rf "$LAB_SCRATCH/start$LAB_STARTS"
}
each() {
    local p
    for p in "${programs[@]}"; do
        measure "$run" "$p" "$work/$p.txt"
        [[ -z $other ]] || measure "$other" "$p" "$work/${p}_other.txt"
    done
}
# a warm-up start of each so that all start from a warm file cache
each
for f in "$work"/*.txt; do : >"$f"; done
for _ in $(seq 1 "$rounds"); do each; done

for p in "${programs[@]}"; do
    for n in "$p" ${other:+${p}_other}; do
        sort -n "$work/$n.txt" | awk -v n="$n" '{v[NR]=$1; c[NR]=$2} END {
            if (!NR) { printf "%-22s no figures\n", n ":"; exit }
            m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%-22s PSS on the first screen: median %6.1f MiB (min %.1f, max %.1f), %d processes, %d starts\n",
                n ":", m / 1024, v[1] / 1024, v[NR] / 1024, c[1], NR }'
    done
done
