#!/usr/bin/env bash
# Measures how long reliabilitylab takes from process start until its main
# window is mapped, against a bare Qt window of the same size built with the
# same Qt, both in one run under one Xvfb (1024 × 768, no window manager).
# Usage: tools/startuptime/measure_shell_startup.sh [run folder] [rounds]
#   run folder: the folder with reliabilitylab and its data (default build/run)
#   rounds:     measured runs of each program, alternating (default 15)
# Prints the median and mean of each and the ratio of the medians, against a
# plain bare window and against a bare window that also sets
# Qt::AA_ShareOpenGLContexts (which Qt WebEngine requires before the
# application object; Qt then creates its global OpenGL context at start-up).
# All runs share one fresh home and temporary folder, apart from the user's.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../xvfb/labdrive.sh
source "$here/../xvfb/labdrive.sh"
root="$(cd "$here/../.." && pwd)"
run="$(cd "${1:-$root/build/run}" && pwd)"
rounds="${2:-15}"
[[ -x "$run/reliabilitylab" ]] || { echo "no reliabilitylab in $run" >&2; exit 2; }

if [[ -z "${MEASURE_INSIDE_XVFB:-}" ]]; then
    lab_init "$(mktemp -d)"
    work=$LAB_SCRATCH
    cc -O2 -o "$work/mapwatch" "$here/mapwatch.c" -lX11
    # shellcheck disable=SC2046
    c++ -O2 -fPIC -o "$work/barewindow" "$here/barewindow.cpp" $(pkg-config --cflags --libs Qt6Widgets)
    MEASURE_INSIDE_XVFB=1 MEASURE_WORK="$work" lab_xvfb 1024x768 bash "$0" "$run" "$rounds"
    rm -rf "$LAB_OUT"
    exit
fi

work="$MEASURE_WORK"
cd "$run"
export QT_QPA_PLATFORM=xcb
LAB_SCRATCH=$work
lab_fresh
export HOME=$LAB_HOME TMPDIR=$LAB_TMP XDG_RUNTIME_DIR=$LAB_RUNTIME
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
# one warm-up run of each so that both start from a warm file cache
"$work/mapwatch" "$work/barewindow" >/dev/null
BARE_SHARE_GL=1 "$work/mapwatch" "$work/barewindow" >/dev/null
"$work/mapwatch" ./reliabilitylab >/dev/null
: >"$work/bare.txt"
: >"$work/share.txt"
: >"$work/lab.txt"
for _ in $(seq 1 "$rounds"); do
    "$work/mapwatch" "$work/barewindow" >>"$work/bare.txt" 2>/dev/null
    BARE_SHARE_GL=1 "$work/mapwatch" "$work/barewindow" >>"$work/share.txt" 2>/dev/null
    "$work/mapwatch" ./reliabilitylab >>"$work/lab.txt" 2>/dev/null
done
stats() { sort -n "$1" | awk '{v[NR]=$1; s+=$1} END {m=(NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2; printf "%.1f %.1f %.1f %.1f\n", m, s/NR, v[1], v[NR]}'; }
read -r bm bmean bmin bmax < <(stats "$work/bare.txt")
read -r sm smean smin smax < <(stats "$work/share.txt")
read -r lm lmean lmin lmax < <(stats "$work/lab.txt")
line='median %7s ms, mean %7s ms (min %s, max %s), %s runs\n'
printf "bare Qt window 800x600:         $line" "$bm" "$bmean" "$bmin" "$bmax" "$rounds"
printf "bare window, shared GL context: $line" "$sm" "$smean" "$smin" "$smax" "$rounds"
printf "reliabilitylab:                 $line" "$lm" "$lmean" "$lmin" "$lmax" "$rounds"
awk -v l="$lm" -v b="$bm" -v s="$sm" 'BEGIN {
    printf "ratio of medians, reliabilitylab / bare window: %.2f\n", l / b
    printf "ratio of medians, reliabilitylab / bare window with shared GL context: %.2f\n", l / s
}'
