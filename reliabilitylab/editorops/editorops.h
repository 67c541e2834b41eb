#pragma once
#include "store/store.h"

#include <QString>

namespace reliabilitylab {

// Editing of the network of the current experiment by mouse presses on the
// editor's plan area (790 × 521 pixels, origin top left). The operations
// change the store and return what the window has to change on screen.

namespace Editor {
constexpr int HitRadius = 15;       // hit square: |dx| < 15 and |dy| < 15
constexpr int ClearanceRadius = 35; // too near: |dx| < 35 and |dy| < 35
} // namespace Editor

enum class PlanButton { Left, Right, Middle };

// Cursor over the plan area; crAdd and crDel are the numbers the two custom
// cursors are registered under.
enum PlanCursor { crDefault = 0, crAdd = 1, crDel = 2 };

// The editor's own program-wide state.
struct EditorState {
    int PickedStation = 0; // station picked to be moved, 0 = none
};

// The one editor state of the running program.
EditorState &theEditorState();

// View changes asked for by one operation. The window applies them in this
// order: cursor, erase, pictures of slots 1..10, placement.
struct EditorView {
    enum Picture : quint8 { Keep, Normal, Chosen };

    Picture picture[Limits::Stations + 1] = {}; // per slot 1..10; [0] unused
    bool setCursor = false;
    PlanCursor cursor = crDefault;
    bool erase = false; // wipe every link line drawn so far
    bool place = false; // place the station pictures anew from the store

    // Slot k chosen, every other slot normal.
    void chooseOnly(int k);
    void allNormal();
    void cursorTo(PlanCursor c)
    {
        setCursor = true;
        cursor = c;
    }
};

// The station of the current experiment whose hit square holds (x, y), or 0.
int StationAt(const ExperimentStore &store, int x, int y);
// True when (x, y) is too near none of the stations of the current experiment.
bool IsClear(const ExperimentStore &store, int x, int y);

// One mouse press at (x, y) in the current mode.
EditorView EditorClick(ExperimentStore &store, EditorState &state, PlanButton button, int x,
                       int y);

// Replaces the network of the current experiment by that of experiment src.
// A src outside 1..4 names no experiment and changes nothing. A real copy ends
// a pick and a started link, whose station numbers would no longer mean the
// same stations.
EditorView CopyExperimentFrom(ExperimentStore &store, EditorState &state, int src);

// Station mode: no started link, no pick, default cursor, all pictures normal.
EditorView EnterStationMode(ExperimentStore &store, EditorState &state);
// Link mode: all pictures normal. Returns refused = true when the current
// experiment has fewer than 2 stations; the caller then returns to station mode.
EditorView EnterLinkMode(ExperimentStore &store, bool *refused);

// Ends a started link without one, as a second press on its start does.
EditorView DropPendingLink(ExperimentStore &store);
// Ends a pick in station mode: the picked station stays where it is.
EditorView DropPick(EditorState &state);

// "Опыт N1" … "Опыт N4" → 1 … 4; any other text → 0.
int ExperimentFromText(const QString &text);

} // namespace reliabilitylab
