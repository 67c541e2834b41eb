#!/usr/bin/env bash
# The desktop action's window on the real programs under Xvfb: two reports
# saved by reliabilitylab (one experiment, then a second K), then
# reportcheck without arguments, as the action starts it: its file chooser
# takes both files at once and the window shows them checked.
set -euo pipefail
# shellcheck source=../../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
lab_init "${LAB_ARTIFACTS:?}"
reports=$LAB_SCRATCH/reports
mkdir -p "$reports"

lab_start reliabilitylab
rl_main_window
rl_sign_in Petrova IKT
rl_work_window
rl_editor_window
rl_three_stations
rl_editor_done
use_window "$form4"
rl_experiment 9 100 2
sleep 0.5
lab_save_report "$reports/first.pdf"
sleep 0.5
keys Return # the message that names the file
use_window "$form4"
click 320 325 # Edit1
keys ctrl+a
type_text 8
click 390 349 # Расcчитать
sleep 0.5
lab_save_report "$reports/second.pdf"
sleep 0.5
keys Return
lab_stop

lab_start reportcheck
chooser=$(wait_window '^Выберите отчёты для проверки$' 20) || fail "reportcheck opened no file chooser"
use_window "$chooser"
sleep 0.3
type_text "\"$reports/first.pdf\" \"$reports/second.pdf\"" 20
keys Return
checked=$(wait_window '^Проверка отчётов: верны 2 из 2$' 30) ||
    { visible '.' >&2 || true; fail "the window did not show both reports checked"; }
use_window "$checked"
shot window 1
lab_stop
lab_end "reportcheck window"
