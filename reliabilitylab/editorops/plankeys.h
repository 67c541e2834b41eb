#pragma once
#include "editorops/editorops.h"

#include <QPoint>
#include <QString>

namespace reliabilitylab {

// The plan area by keys. A plan cursor stands in for the mouse pointer: the
// arrows move it, and the keys press at it with the same editing operations
// that the mouse presses run, so a network drawn by keys is the one the
// same presses of the mouse would draw.
//
//   arrows            the cursor 5 pixels (with Shift 25), kept inside the plan
//   Home              the cursor to the middle of the plan
//   1..9, 0           the cursor on station 1..9, 10
//   Space, Enter      a left press at the cursor
//   Delete            a right press at the cursor
//   Escape            ends a started link (link mode) or a pick (station mode)
//   Tab, Shift+Tab    link mode: the cursor on the next or previous station;
//                     past the last or the first one the focus leaves the plan
//   Ctrl+Tab          the focus leaves the plan (Ctrl+Shift+Tab: backwards)
namespace PlanKeys {
constexpr int Step = 5;
constexpr int BigStep = 25;
// The points a press may use: the plan inside its one-pixel bevel.
constexpr int MinX = 1;
constexpr int MinY = 1;
constexpr int MaxX = Limits::PlanWidth - 2;
constexpr int MaxY = Limits::PlanHeight - 2;
constexpr QPoint middle() { return QPoint(Limits::PlanWidth / 2, Limits::PlanHeight / 2); }
} // namespace PlanKeys

struct PlanKeyResult {
    bool handled = false; // the key is the plan's; otherwise it goes on as usual
    bool moved = false;   // the cursor moved
    int leave = 0;        // 1: the focus goes on to the next control, -1: back
    bool edited = false;  // an editing operation ran: apply view
    EditorView view;
    bool refused = false; // the key did nothing, for the reason in `said`
    QString said;         // what the key did or why it did nothing, in words
};

// One key (a Qt::Key with its modifiers) on the plan area of the current
// experiment, with the plan cursor at `cursor`, which it may move.
PlanKeyResult PlanKeyPress(ExperimentStore &store, EditorState &state, QPoint &cursor, int key,
                           Qt::KeyboardModifiers modifiers);

} // namespace reliabilitylab
