#!/usr/bin/env bash
# Measures how long each program takes from process start until its main
# window is mapped and until it has first drawn into it (painted), against a
# bare Qt window of the main window's size built with the same Qt, all in one
# interleaved run under one Xvfb (1024 × 768, no window manager).
# Usage: tools/startuptime/measure_shell_startup.sh [run folder] [rounds]
#   run folder: the folder with the programs and their data (default build/run)
#   rounds:     measured runs of each program, in turn (default 15)
# Prints the medians and means of each, the starts that drew no window, and
# the ratio of each program's median to the bare window's (painted, and
# mapped in brackets), and to a bare window that also sets
# Qt::AA_ShareOpenGLContexts (Qt then creates its global OpenGL context at
# start-up).
# With WATCH=MS each window is also pinged for MS milliseconds after its first
# drawing, with no input: the longest step of the window's thread then (its
# median and worst) is printed too.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../xvfb/labdrive.sh
source "$here/../xvfb/labdrive.sh"
run=$(lab_run_folder "${1:-}")
rounds="${2:-15}"
programs=(reliabilitylab coursebook channelplanlab)
for p in "${programs[@]}"; do
    [[ -x "$run/$p" ]] || { echo "no $p in $run" >&2; exit 2; }
done

prepare() {
    cc -O2 -o "$work/mapwatch" "$here/mapwatch.c" -lX11 -lXdamage
    # shellcheck disable=SC2046
    c++ -O2 -fPIC -I "$here/../.." -o "$work/barewindow" "$here/barewindow.cpp" \
        "$here/../../common/core/sessionbus.cpp" $(pkg-config --cflags --libs Qt6Widgets)
}
lab_measure prepare "" "$run" "$rounds"
cd "$run"
# All runs share one fresh home and temporary folder, apart from the user's.
LAB_SCRATCH=$work
lab_fresh
export HOME=$LAB_HOME TMPDIR=$LAB_TMP XDG_RUNTIME_DIR=$LAB_RUNTIME
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
watch=(-w "${WATCH:-0}")
bare() { "$work/mapwatch" "${watch[@]}" "$work/barewindow"; }
share() { BARE_SHARE_GL=1 "$work/mapwatch" "${watch[@]}" "$work/barewindow"; }
names=(bare share "${programs[@]}")
for p in "${programs[@]}"; do eval "$p() { \"\$work/mapwatch\" \"\${watch[@]}\" ./$p; }"; done
# one warm-up run of each so that all start from a warm file cache
declare -A failed
for n in "${names[@]}"; do "$n" >/dev/null 2>&1 || true; : >"$work/$n.txt"; failed[$n]=0; done
for _ in $(seq 1 "$rounds"); do
    for n in "${names[@]}"; do
        "$n" >>"$work/$n.txt" 2>>"$work/$n.err" || failed[$n]=$((failed[$n] + 1))
    done
done
# column 1: mapped, column 2: painted
stats() { cut -d' ' -f"$2" "$1" | sort -n | awk '{v[NR]=$1; s+=$1} END {if (!NR) {print "0 0 0 0 0"; exit} m=(NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2; printf "%.1f %.1f %.1f %.1f %d\n", m, s/NR, v[1], v[NR], NR}'; }
declare -A painted mapped
for n in "${names[@]}"; do
    read -r m mean min max count < <(stats "$work/$n.txt" 2)
    read -r mm mmean _ _ _ < <(stats "$work/$n.txt" 1)
    painted[$n]=$m
    mapped[$n]=$mm
    printf '%-16s painted: median %6s ms, mean %6s ms (min %s, max %s); mapped: median %6s ms; %s runs, %s drew no window\n' \
        "$n:" "$m" "$mean" "$min" "$max" "$mm" "$count" "${failed[$n]}"
    if [[ -n ${WATCH:-} ]]; then
        read -r bm _ _ bw _ < <(stats "$work/$n.txt" 3)
        printf '%-16s longest step in the %s ms after the first drawing: median %s ms, worst %s ms\n' "" "$WATCH" "$bm" "$bw"
    fi
    [[ ${failed[$n]} -eq 0 ]] || sed 's/^/    /' "$work/$n.err" | sort | uniq -c
done
for p in "${programs[@]}"; do
    awk -v l="${painted[$p]}" -v b="${painted[bare]}" -v s="${painted[share]}" -v lm="${mapped[$p]}" -v bm="${mapped[bare]}" -v p="$p" 'BEGIN {
        printf "ratio of medians, %s / bare window: painted %.2f (mapped %.2f; / bare window with shared GL context: %.2f)\n", p, l / b, lm / bm, l / s
    }'
done
