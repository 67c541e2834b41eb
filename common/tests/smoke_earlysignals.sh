#!/usr/bin/env bash
# The real programs under Xvfb against a signal early in their start-up:
# - each program catches SIGTERM, SIGINT and SIGHUP before it opens its
#   connection to the display (the first thing it does);
# - SIGTERM or SIGHUP within the tenth of a second after that, before the
#   window is made, shown or painted, ends each program as a normal close
#   does: status 0 and, in the sanitizer build, no report.
set -uo pipefail

# shellcheck source=../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
: "${LAB_RUN_DIR:?}"
lab_init "${LAB_ARTIFACTS:?}"
rm -f "$LAB_OUT"/*.log

# True once the program runs (not the shell or env before it) and has a
# handler for SIGTERM (bit 14 of SigCgt). Only shell built-ins: the first
# moments of the program are watched closely. The status file is made anew
# at every read(2), so it is taken in one: read line by line (a read each),
# a line before SigCgt that shrinks in between (State, the memory figures)
# puts the next read past the start of its line and SigCgt is missed.
caught() {
    local status
    [[ /proc/$pid/exe -ef $prog ]] || return 1
    read -r -d '' status <"/proc/$pid/status"
    [[ $status =~ SigCgt:[[:space:]]*([0-9a-fA-F]+) ]] || return 1
    (((16#${BASH_REMATCH[1]} >> 14) & 1))
}
# True when the program has a socket open (its display connection).
has_socket() {
    local f
    [[ /proc/$pid/exe -ef $prog ]] || return 1
    for f in /proc/"$pid"/fd/*; do
        [[ -S $f ]] && return 0
    done
    return 1
}

# Waits until the program catches the signals; a socket before that is a
# connection opened before they are caught.
wait_caught() {
    local i
    for ((i = 0; i < 200000; i++)); do
        [[ -d /proc/$pid ]] || return 1
        caught 2>/dev/null && return 0
        # seen twice 5 ms apart, so that a look taken while the program's
        # image is being replaced does not count
        if has_socket 2>/dev/null && ! caught 2>/dev/null && sleep 0.005 &&
            has_socket 2>/dev/null && ! caught 2>/dev/null; then
            bad "$1 opens a socket before it catches the signals"
            until caught 2>/dev/null || [[ ! -d /proc/$pid ]]; do sleep 0.001; done
            return 0
        fi
    done
    return 1
}

# seconds after the handlers are in place
delays=(0 0.005 0.01 0.02 0.03 0.04 0.05 0.06 0.07 0.08 0.09 0.1)
n=0
for p in coursebook reliabilitylab channelplanlab; do
    for d in "${delays[@]}"; do
        for sig in TERM HUP; do
            n=$((n + 1))
            prog=$LAB_RUN_DIR/$p
            lab_start -l "$p.$n" "$p"
            wait_caught "$p" || { bad "$p did not catch the signals (log $p.$n.log)"; lab_stop; continue; }
            sleep "$d"
            kill -s "$sig" "$pid" 2>/dev/null || true
            wait_exit 30 || { bad "$p still runs 30 s after SIG$sig at $d s"; lab_stop; continue; }
            if [[ $LAB_RC -ne 0 ]]; then
                bad "$p ended with status $LAB_RC after SIG$sig at $d s (log $p.$n.log)"
            elif grep -q 'ERROR: AddressSanitizer\|runtime error\|LeakSanitizer' "$LAB_LOG"; then
                bad "$p: a sanitizer report after SIG$sig at $d s (log $p.$n.log)"
            fi
        done
    done
done
echo "$n starts"
lab_end smoke_earlysignals
