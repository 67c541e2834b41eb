#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch folder, checks its
# declared dependencies, and starts each program from there through its
# launcher (under the Xvfb the test runner gives us).
set -euo pipefail
# shellcheck source=../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:-$(dirname "${BASH_SOURCE[0]}")/../..}/tools/xvfb/labdrive.sh"
build="$1"
lab_init "${LAB_ARTIFACTS:-/tmp/packaging-artifacts}"
scratch=$LAB_SCRATCH

(cd "$build" && cpack -G DEB -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/pkg/*.deb | head -n 1)
[[ -f "$deb" ]] || { echo "no package built"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for need in libqt6widgets6 libqt6gui6 libqt6core6 libqt6webenginewidgets6 libqt6webenginecore6-bin libc6 \
            qt6-translations-l10n fonts-paratype; do
    grep -q "$need" <<<"$depends" || { echo "missing dependency: $need"; exit 1; }
done

root="$scratch/root"
dpkg -x "$deb" "$root"
for f in usr/lib/networklabs/vopros.txt usr/lib/networklabs/cursor.bmp usr/lib/networklabs/Texts \
         usr/lib/networklabs/images usr/lib/networklabs/files usr/lib/networklabs/prk/metoda.htm \
         usr/share/applications/reliabilitylab.desktop usr/share/icons/hicolor/64x64/apps/coursebook.png; do
    [[ -e "$root/$f" ]] || { echo "missing in package: $f"; exit 1; }
done

# each program's own main window: its title, on a normal window (a message
# box, even one of the same title, is a dialog)
declare -A TITLE=([reliabilitylab]='^Лабораторная работа по теме: Структурная надёжность сети$'
                  [channelplanlab]='^ПРК$' [coursebook]='^Учебник по курсу "Сети Связи"$')
# the first (the wanted) of a window's types: a box is "DIALOG, NORMAL"
window_type() { xprop -id "$1" -notype _NET_WM_WINDOW_TYPE 2>/dev/null | sed -n 's/^[^=]*= _NET_WM_WINDOW_TYPE_\([A-Z_]*\).*/\1/p'; }
main_window() {
    local end=$((SECONDS + 60)) w
    while ((SECONDS < end)) && alive; do
        for w in $(visible "$1"); do
            [[ $(window_type "$w") == NORMAL ]] && { echo "$w"; return 0; }
        done
        sleep 0.1
    done
    return 1
}
# channelplanlab's desktop entry leads to its method page too
grep -Eqx 'Actions=(.*;)?method;(.*;)?' "$root/usr/share/applications/channelplanlab.desktop" &&
    grep -qx 'Exec=channelplanlab --method' "$root/usr/share/applications/channelplanlab.desktop" ||
    { echo "channelplanlab's desktop entry has no action for the method page"; exit 1; }

status=0
# the report check: its launcher runs it from anywhere, and the two labs'
# desktop entries offer it
"$root/usr/bin/reportcheck" --help >"$scratch/check.txt" 2>&1 || { cat "$scratch/check.txt"; echo "reportcheck does not start"; status=1; }
for entry in reliabilitylab channelplanlab; do
    { grep -Eqx 'Actions=(.*;)?check-reports;(.*;)?' "$root/usr/share/applications/$entry.desktop" &&
        grep -qx 'Exec=reportcheck --window' "$root/usr/share/applications/$entry.desktop"; } ||
        { echo "$entry.desktop: no action for reportcheck"; status=1; }
done
for program in reliabilitylab channelplanlab coursebook; do
    [[ -x "$root/usr/bin/$program" ]] || { echo "no launcher for $program"; status=1; continue; }
    # Started from elsewhere: the launcher must find the data by itself.
    lab_start -C / "$root/usr/bin/$program"
    if wid=$(main_window "${TITLE[$program]}"); then
        shot "$program" 1
        for w in $(visible .); do
            if [[ $(window_type "$w") != NORMAL ]]; then
                echo "$program shows a $(window_type "$w") window: $(xdotool getwindowname "$w")"
                status=1
            fi
        done
        cwd=$(readlink -f "/proc/$pid/cwd")
        if [[ "$cwd" != "$(readlink -f "$root/usr/lib/networklabs")" ]]; then
            echo "$program runs in $cwd, not in its folder"
            status=1
        fi
        echo "$program: window $wid"
    else
        echo "$program: no main window; windows shown: $(for w in $(visible .); do xdotool getwindowname "$w"; done | paste -sd '|')"
        cat "$LAB_LOG"
        status=1
    fi
    lab_stop
done
exit $status
