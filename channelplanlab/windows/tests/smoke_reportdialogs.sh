#!/usr/bin/env bash
# The report's dialogs on the real channelplanlab under Xvfb.
# With no printer: Ctrl+P says so and points to Ctrl+S, the print dialog
# offers the file the save would (in the home folder, as there is no
# documents folder) and the message names the file printed. Ctrl+S onto that
# file asks before replacing it ("Нет" brings the dialog back on the same
# name, "Да" replaces); a name with quotes is saved where it says; a name too
# long and a named pipe are refused with a message and the dialog comes back.
# Then a CUPS-PDF printer of a private CUPS server: Ctrl+P prints through it
# and says so. Before each dialog the conclusions window is passed on.
# The message boxes are photographed; their texts are checked by the window
# tests. File names are typed in Latin letters, which xdotool types reliably.
set -euo pipefail

# shellcheck source=../../../tools/xvfb/labdrive.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/labdrive.sh"
# shellcheck source=../../../tools/xvfb/cupspdf.sh
source "${LAB_SOURCE_DIR:?}/tools/xvfb/cupspdf.sh"
lab_init "${LAB_ARTIFACTS:?}"
command -v pdftotext >/dev/null || fail "pdftotext (poppler-utils) is not installed"

SAVE='^Сохранить отчёт в PDF…$'
PRINT='^Печать отчёта…$'
BOX='^ПРК$' # message boxes bear the program's name, as the main window does

# A message box beside the main window: photographed as $2 and closed with
# Return (OK, or the question's default "Да").
expect_box() {
    local rc=0
    wait_windows "$BOX" 2 5 >/dev/null && focus_box
    answer_box "$BOX" 1 "$2" || rc=$?
    [[ $rc -ne 1 ]] || fail "no message box for \"$1\""
    [[ $rc -ne 2 ]] || fail "the message box \"$1\" did not close"
}
# Gives the keys to the message box over the main window (there is no
# window manager to do it); its id is $box.
focus_box() {
    box=$(visible "$BOX" | grep -vxF "$main" | tail -n 1)
    [[ -n $box ]] && xdotool windowfocus --sync "$box" 2>/dev/null
    sleep 0.2
}
# Waits up to 5 seconds for the box $box to close.
box_closed() {
    local _
    for _ in $(seq 1 50); do
        visible "$BOX" | grep -qxF "$box" || return 0
        sleep 0.1
    done
    return 1
}
# Waits for the file $1 to be complete (its size settled above zero).
wait_file() {
    local _ size=-1 now
    for _ in $(seq 1 100); do
        now=$(stat -c %s "$1" 2>/dev/null || echo 0)
        [[ $now -gt 0 && $now -eq $size ]] && return 0
        size=$now
        sleep 0.2
    done
    return 1
}
# Ctrl+S in the main window (there is no window manager to give it the keys
# back) and the dialog; the name field takes the keys at once.
open_save() {
    xdotool windowfocus --sync "$main"
    sleep 0.2
    keys ctrl+s
    lab_pass_conclusions
    wait_window "$SAVE" 10 >/dev/null || fail "Ctrl+S opened no save dialog"
    sleep 0.5
}
# Types $1 over the name in the open save dialog and presses Enter.
type_name() {
    keys ctrl+a
    type_text "$1" "${2:-20}"
    keys Return
}
# The save dialog is open again (after $1).
expect_dialog_again() {
    wait_window "$SAVE" 10 >/dev/null || fail "the save dialog did not come back after $1"
    sleep 0.5
}
# The report's text must name the plan lab.
expect_report() {
    local text
    text=$(pdftotext -layout "$1" -) || fail "pdftotext cannot read $1"
    grep -q "ПРК" <<<"$text" || bad "$1 does not read as the report"
}

# no printer, whatever print server the machine runs
lab_start channelplanlab "CUPS_SERVER=$LAB_SCRATCH/no-server.sock"
main=$(wait_window "$BOX" 30) || fail "the main window did not appear"
xdotool windowfocus --sync "$main"
sleep 0.5
today=$(date +%F)
printed="$LAB_HOME/Отчёт_ПРК_$today.pdf"

# --- no printer ------------------------------------------------------------------
keys ctrl+p
lab_pass_conclusions
expect_box "no printer" 01_no_printer
wait_window "$PRINT" 10 >/dev/null || fail "Ctrl+P opened no print dialog"
shot 02_print_to_file 0.5
keys Return
wait_gone "$PRINT" || fail "the print dialog stayed open"
wait_file "$printed" || fail "nothing printed into $printed"
expect_box "printed into a file" 03_printed
expect_report "$printed"

# --- replacing: "Нет", then "Да" -------------------------------------------------------
before=$(stat -c %Y.%s "$printed")
sleep 1.1 # a new modification time
open_save
keys Return # the name suggested is the file just printed
wait_windows "$BOX" 2 5 >/dev/null || fail "no question before replacing $printed"
shot 04_replace_question 0.3
focus_box
keys Escape # "Нет"
box_closed || fail "the replace question did not close on \"Нет\""
expect_dialog_again "\"Нет\""
[[ $(stat -c %Y.%s "$printed") == "$before" ]] || bad "\"Нет\" replaced $printed"
keys Return # the same name again: the same question
wait_windows "$BOX" 2 5 >/dev/null || fail "no question the second time"
focus_box
keys Return # "Да"
box_closed || fail "the replace question did not close on \"Да\""
expect_box "saved over the printed file" 05_replaced
[[ $(stat -c %Y.%s "$printed") != "$before" ]] || bad "\"Да\" did not replace $printed"

# --- a name with quotes ----------------------------------------------------------------
mkdir -p "$LAB_SCRATCH/reports"
quoted="$LAB_SCRATCH/reports/rep \"1\".pdf"
open_save
type_name "$quoted"
expect_box "saved with quotes" 06_quotes
[[ -s $quoted ]] || bad "no report at $quoted"
[[ ! -e $LAB_SCRATCH/reports/1.pdf && ! -e $LAB_SCRATCH/1.pdf ]] || bad "the report went to 1.pdf"
[[ -s $quoted ]] && expect_report "$quoted"

# --- a name too long, then a good one ---------------------------------------------------------
long=$(printf 'x%.0s' $(seq 1 300)).pdf
open_save
type_name "$long" 2
expect_box "name too long" 07_too_long
expect_dialog_again "a name too long"
shot 08_dialog_again 0.3
keys Return # the name kept: refused again
expect_box "name too long, again" ""
expect_dialog_again "a name too long, twice"
good="$LAB_SCRATCH/good.pdf"
type_name "$good"
expect_box "saved after the refusal" 09_saved
[[ -s $good ]] || bad "no report at $good"

# --- a named pipe --------------------------------------------------------------------------
mkfifo "$LAB_SCRATCH/pipe.pdf"
open_save
type_name "$LAB_SCRATCH/pipe.pdf"
expect_box "a named pipe" 10_pipe
expect_dialog_again "a named pipe"
keys Escape
wait_gone "$SAVE" || fail "the save dialog did not close"
[[ -p $LAB_SCRATCH/pipe.pdf ]] || bad "the named pipe was replaced"
lab_stop

# --- a CUPS-PDF printer ------------------------------------------------------------------
if [[ $(id -u) -ne 0 ]]; then
    echo "the CUPS-PDF printer is left out: its backend needs the super-user"
    lab_end "report dialogs"
fi
cupspdf_start || fail "the private CUPS server did not start"
lab_start channelplanlab "CUPS_SERVER=$CUPSPDF_SOCKET"
main=$(wait_window "$BOX" 30) || fail "the main window did not appear with a printer"
xdotool windowfocus --sync "$main"
sleep 0.5
keys ctrl+p
lab_pass_conclusions
wait_window "$PRINT" 10 >/dev/null || fail "Ctrl+P opened no print dialog"
[[ $(count_visible "$BOX") -eq 1 ]] || bad "a message box came with a printer installed"
shot 11_printer 0.5
keys Return
wait_gone "$PRINT" || fail "the print dialog stayed open"
out=$(cupspdf_wait_output 60) || fail "CUPS-PDF wrote no file"
cp "$out" "$LAB_ARTIFACTS/printed_by_cups_pdf.pdf"
# CUPS-PDF's conversion through PostScript keeps the text only as pictures
# of its letters (pdftotext reads nonsense): the pages are compared instead,
# their number with the saved report's, page 1 as a picture with ink on it
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
[[ $(pages "$out") == "$(pages "$good")" ]] ||
    bad "CUPS-PDF printed $(pages "$out") pages, the saved report has $(pages "$good")"
pdftoppm -gray -r 40 -f 1 -l 1 -singlefile -png "$out" "$LAB_SCRATCH/printed" || bad "pdftoppm cannot read $out"
ink=$(convert "$LAB_SCRATCH/printed.png" -threshold 60% -negate -format '%[fx:int(mean*10000)]' info:)
[[ $ink -gt 50 ]] || bad "page 1 printed by CUPS-PDF is blank (ink $ink/10000)"
# the message that the report went to the printer
expect_box "sent to the printer" 12_sent_to_printer
lab_stop
cupspdf_stop
lab_end "report dialogs"
