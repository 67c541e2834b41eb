#!/usr/bin/env bash
# Screenshots of every window of channelplanlab, driven with real keys under
# a private Xvfb server:
#   tools/screenshots/channelplanlab.sh OUTDIR [1|2]
# Scale 2 runs on a 2048x1536 screen with QT_SCALE_FACTOR=2. The pictures:
#   01-start            the empty drawing area with the cursor picture
#   02-graph            five nodes, five links with weights, a pending link
#                       start, a path under entry in red, the node under the
#                       cursor in red
#   03-cursor-moved     the same after an arrow key (nodes in small type)
#   04-weights          the weights matrix being edited (F6)
#   05-requirements     the requirements matrix being edited (F7)
#   06-table            the paths table with amounts and residues (F8)
#   07-admissible       "ПРК допустим. Покажите преподавателю."
#   08-inadmissible     "ПРК недопустим. Пересчитайте."
#   09-new-row          the table with the row added for the next attempt
#   10-message          a refusal message of graph mode
#   11-help             the key help window (F1)
#   12-algorithm        the algorithm window (F4 in the key help window)
#   13-method           the method page beside the main window (the key
#                       help's button "Методические указания")
set -euo pipefail
# shellcheck source=../xvfb/labdrive.sh
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb/labdrive.sh"
lab_screenshots channelplanlab "$@"

MAIN='^ПРК$'
lab_start channelplanlab
main=$(wait_windows "$MAIN" 1) || fail "no main window"
xdotool windowfocus --sync "$main"
sleep 0.8
shot 01-start

# A message box (titled with the program's name) comes up, is photographed
# as $1 (unless empty) and closed with OK.
box() {
    answer_box "$MAIN" 1 "$1" || fail "the message box $1 did not come or did not close"
    xdotool windowfocus --sync "$main"
    sleep 0.2
}

# Nodes 1 (190, 250), 2 (270, 250), 3 (270, 330), 4 (190, 330), 5 (110, 170);
# 16 steps of 5 pixels between neighbours.
cpl_square_nodes
times 16 Up; times 16 Left; times 16 Up; keys space
# Links 5-1, 1-2, 2-3, 3-4, 4-1 (columns 3..7 of the paths table).
keys Insert; times 16 Right; times 16 Down; keys Insert
keys Insert; times 16 Right; keys Insert
keys Insert; times 16 Down; keys Insert
keys Insert; times 16 Left; keys Insert
keys Insert; times 16 Up; keys Insert

# Weights: 1-2, 2-3, 3-4, 4-1 carry 10, 5-1 carries 15.
cpl_square_weights
keys Right; cell 15        # (5, 1)
shot 04-weights
keys F5

# Paths 1-2-3 and 1-4-3 of pair 1 -> 3, 2-3-4 of pair 2 -> 4; the cursor
# starts on node 1 and ends on node 4.
cpl_square_paths

# Requirements 8 for 1 -> 3 and 5 for 2 -> 4.
cpl_square_requirements
shot 05-requirements
keys F5

# The graph with everything pending: INSERT on node 1 (a link start), a
# path from node 1 to node 5 under entry, the cursor on node 5.
times 16 Up; keys Insert Return
times 16 Left; times 16 Up; keys Return
shot 02-graph
keys Right
shot 03-cursor-moved
keys Left Home

# SPACE on a node: "Существующий узел слишком близко".
keys space
box 10-message

# The paths table: rows 2, 3 the paths of pair 1, row 4 the path of pair 2,
# row 5 the residues.
keys F8
keys ctrl+Home Down
times 4 Right; cell 4          # (4, 2) link 1-2
keys Right; cell 4             # (5, 2) link 2-3
keys Down Right; cell 4        # (6, 3) link 3-4
keys Right; cell 4             # (7, 3) link 4-1
keys Down Left Left; cell 5    # (5, 4) link 2-3
keys Right; cell 5             # (6, 4) link 3-4
keys Down Left Left Left; cell 15
keys Right; cell 6
keys Right; cell 1
keys Right; cell 1
keys Right; cell 6
shot 06-table
keys F2
box 07-admissible

# Pair 2 -> 4 now needs 7: links 2-3 and 3-4 carry 11 over their weight of 10.
keys F7
cell 7
keys F8
keys Up Left; cell 7           # (6, 4)
keys Left; cell 7              # (5, 4)
keys Down; cell -1             # (5, 5)
keys Right; cell -1            # (6, 5)
keys F2
box 08-inadmissible
shot 09-new-row

# The help windows: F1 shows the keys, F4 there the algorithm.
keys F1
help=$(wait_windows '^Справка по клавишам$' 1) || fail "no key help window"
xdotool windowfocus --sync "$help"
sleep 0.3
shot 11-help
keys F4
wait_windows '^Алгоритм выполнения$' 1 >/dev/null || fail "no algorithm window"
shot 12-algorithm
xdotool windowfocus --sync "$help"
keys Tab Return
wait_windows '^Методические указания$' 1 >/dev/null || fail "no method page"
shot 13-method 3

alive || fail "the program ended"
echo "done: $LAB_OUT"
