#!/usr/bin/env bash
# Measures how long each program takes from process start until its main
# window is mapped, against a bare Qt window of the main window's size built
# with the same Qt, all in one interleaved run under one Xvfb (1024 × 768, no
# window manager).
# Usage: tools/startuptime/measure_shell_startup.sh [run folder] [rounds]
#   run folder: the folder with the programs and their data (default build/run)
#   rounds:     measured runs of each program, in turn (default 15)
# Prints the median and mean of each and the ratio of each program's median
# to the bare window's, and to a bare window that also sets
# Qt::AA_ShareOpenGLContexts (Qt then creates its global OpenGL context at
# start-up).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../xvfb/labdrive.sh
source "$here/../xvfb/labdrive.sh"
root="$(cd "$here/../.." && pwd)"
run="$(cd "${1:-$root/build/run}" && pwd)"
rounds="${2:-15}"
programs=(reliabilitylab coursebook channelplanlab)
for p in "${programs[@]}"; do
    [[ -x "$run/$p" ]] || { echo "no $p in $run" >&2; exit 2; }
done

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
# All runs share one fresh home and temporary folder, apart from the user's.
LAB_SCRATCH=$work
lab_fresh
export HOME=$LAB_HOME TMPDIR=$LAB_TMP XDG_RUNTIME_DIR=$LAB_RUNTIME
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
bare() { "$work/mapwatch" "$work/barewindow"; }
share() { BARE_SHARE_GL=1 "$work/mapwatch" "$work/barewindow"; }
names=(bare share "${programs[@]}")
for p in "${programs[@]}"; do eval "$p() { \"\$work/mapwatch\" ./$p; }"; done
# one warm-up run of each so that all start from a warm file cache
for n in "${names[@]}"; do "$n" >/dev/null; : >"$work/$n.txt"; done
for _ in $(seq 1 "$rounds"); do
    for n in "${names[@]}"; do "$n" >>"$work/$n.txt" 2>/dev/null || true; done
done
stats() { sort -n "$1" | awk '{v[NR]=$1; s+=$1} END {m=(NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2; printf "%.1f %.1f %.1f %.1f %d\n", m, s/NR, v[1], v[NR], NR}'; }
declare -A median
for n in "${names[@]}"; do
    read -r m mean min max count < <(stats "$work/$n.txt")
    median[$n]=$m
    printf '%-32s median %7s ms, mean %7s ms (min %s, max %s), %s runs\n' "$n:" "$m" "$mean" "$min" "$max" "$count"
done
for p in "${programs[@]}"; do
    awk -v l="${median[$p]}" -v b="${median[bare]}" -v s="${median[share]}" -v p="$p" 'BEGIN {
        printf "ratio of medians, %s / bare window: %.2f (/ bare window with shared GL context: %.2f)\n", p, l / b, l / s
    }'
done
