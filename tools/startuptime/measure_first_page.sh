#!/usr/bin/env bash
# Measures the first page of reliabilitylab ("Теория" in the menu) and of
# coursebook ("Глава 1" in the theory panel) on the real programs: from the
# click until the page's text is shown as it then stays, and how long the
# window's thread was blocked meanwhile (the longest answer to a ping). Each
# program is clicked two ways, all four in one interleaved run under one Xvfb
# (1024 × 768, no window manager), a fresh home and temporary folder for every
# start:
#   student  the page command clicked 1 s after the window is mapped, once
#            the preparation in idle time had its chance
#   early    every click sent the moment the window is mapped: the page
#            command arrives while the page engine is still being prepared
# Usage: tools/startuptime/measure_first_page.sh [run folder] [rounds] [other run folder]
#   run folder: the folder with the programs and their data (default build/run)
#   rounds:     measured starts of each program and way, in turn (default 15)
#   other run folder: measured in the same run, interleaved (another build,
#               e.g. the one before a change); its lines are marked "other"
# Prints, for each, the medians and the worst of the click -> page time, the
# block after the click and the longest block from the window mapped on, the
# longest block before the click within 300 ms after an earlier click (a
# screen changing) and from the map on (the engine's own start), and
# how many starts showed their page; the final picture of every start is
# compared with the first start's. With KEEP=DIR the pictures and the
# programs' logs are kept in DIR.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../xvfb/labdrive.sh
source "$here/../xvfb/labdrive.sh"
run=$(lab_run_folder "${1:-}")
rounds="${2:-15}"
other="${3:+$(cd "$3" && pwd)}"
for p in reliabilitylab coursebook; do
    for r in "$run" $other; do
        [[ -x "$r/$p" ]] || { echo "no $p in $r" >&2; exit 2; }
    done
done

prepare() { cc -O2 -o "$work/pagewatch" "$here/pagewatch.c" -lX11 -lXext -lXtst; }
keep() {
    if [[ -n ${KEEP:-} ]]; then
        mkdir -p "$KEEP"
        cp "$work"/*.ppm "$work"/*.log "$work"/*.txt "$KEEP"/ 2>/dev/null || true
    fi
}
lab_measure prepare keep "$run" "$rounds" $other

# Client points of the main windows (the same as the smoke tests click) and
# the rectangle that shows the page's title and first lines.
lab_entry=(c 152 553 k smirnova c 496 262 k ikt12 c 370 377) # Начать работу, surname, group, Продолжить
lab_page=(p 224 44)                                           # menu: Теория
lab_rect=760x200+10+80
book_entry=(c 712 467 c 164 35) # Далее on the title page, menu: Теория
book_page=(p 82 35)             # theory panel: Глава 1
book_rect=760x200+10+60

# one start from the folder $dir: name, program, rectangle, steps...
start() {
    local name=$1$suffix prog=$2 rect=$3 line rc
    shift 3
    lab_fresh
    rc=0
    line=$(cd "$dir" && "${LAB_ENV[@]}" "$work/pagewatch" -o "$work/$name.$LAB_STARTS.ppm" -r "$rect" "$@" \
        -- "./$prog" 2>"$work/$name.$LAB_STARTS.log") || rc=$?
    rm -rf "$LAB_SCRATCH/start$LAB_STARTS"
    [[ $rc == 0 || $rc == 3 ]] || { echo "$name: pagewatch failed ($rc)" >&2; return 0; }
    echo "$line $LAB_STARTS" >>"$work/$name.txt"
}
reliabilitylab_student() {
    start "$FUNCNAME" reliabilitylab "$lab_rect" w 300 "${lab_entry[@]}" w 650 "${lab_page[@]}"
}
reliabilitylab_early() { start "$FUNCNAME" reliabilitylab "$lab_rect" "${lab_entry[@]}" "${lab_page[@]}"; }
coursebook_student() { start "$FUNCNAME" coursebook "$book_rect" w 300 "${book_entry[@]}" w 700 "${book_page[@]}"; }
coursebook_early() { start "$FUNCNAME" coursebook "$book_rect" "${book_entry[@]}" "${book_page[@]}"; }
ways=(reliabilitylab_student coursebook_student reliabilitylab_early coursebook_early)
# each way from the run folder, then from the other one
each() {
    local w
    for w in "${ways[@]}"; do
        dir=$run suffix="" "$w" "$@"
        [[ -z $other ]] || dir=$other suffix=_other "$w" "$@"
    done
}
names=()
for w in "${ways[@]}"; do
    names+=("$w")
    [[ -z $other ]] || names+=("${w}_other")
done

# one warm-up start of each so that all start from a warm file cache
each
for n in "${names[@]}"; do : >"$work/$n.txt"; done
for _ in $(seq 1 "$rounds"); do each; done

# median, worst of column $2 of the starts that showed their page
stats() {
    awk -v c="$2" '$1 != "nopage" { print $c }' "$1" | sort -n |
        awk '{v[NR]=$1} END { if (!NR) { print "- -"; exit } m=(NR%2)?v[(NR+1)/2]:(v[NR/2]+v[NR/2+1])/2; printf "%.1f %.1f\n", m, v[NR] }'
}
for n in "${names[@]}"; do
    read -r vm vw < <(stats "$work/$n.txt" 3)
    read -r bm bw < <(stats "$work/$n.txt" 4)
    read -r am aw < <(stats "$work/$n.txt" 5)
    read -r cm _ < <(stats "$work/$n.txt" 2)
    read -r nm nw < <(stats "$work/$n.txt" 6)
    read -r pm pw < <(stats "$work/$n.txt" 7)
    total=$(wc -l <"$work/$n.txt")
    shown=$(awk '$1 != "nopage"' "$work/$n.txt" | wc -l)
    # the final pictures against the first start's
    first=$(awk '$1 != "nopage" { print $NF; exit }' "$work/$n.txt")
    same=0
    for s in $(awk '$1 != "nopage" { print $NF }' "$work/$n.txt"); do
        cmp -s "$work/$n.$first.ppm" "$work/$n.$s.ppm" && same=$((same + 1))
    done
    printf '%-30s click -> page: median %6s ms, worst %6s ms | blocked after the click: median %6s, worst %6s | ' \
        "$n:" "$vm" "$vw" "$bm" "$bw"
    printf 'blocked from the map on: median %6s, worst %6s | click at %s ms after the map | page shown in %s of %s starts, the same picture in %s\n' \
        "$am" "$aw" "$cm" "$shown" "$total" "$same"
    printf '%-30s before the click: longest block within 300 ms of a screen change: median %6s, worst %6s | longest block from the map on: median %6s, worst %6s\n' \
        "" "$nm" "$nw" "$pm" "$pw"
    awk -v n="$n" '$1 == "nopage" { print "  " n ": no page in start " $NF " (its log: " n "." $NF ".log)" }' "$work/$n.txt"
done
