/*
 * Carries out the editing of the plan on the store without touching a widget. Each operation
 * changes the store or the editor state and returns an EditorView that tells the window what to
 * show anew. Stations and experiments count from 1, and 0 stands for none. EditorClick checks the
 * experiment number before it calls the mode helpers, which index the arrays without a check of
 * their own.
 */
#include "editorops/editorops.h"

#include "store/experimentnames.h"

#include <cstdlib>
#include <cstring>

namespace reliabilitylab {

namespace {

bool validExperiment(int e)
{
    return e >= 1 && e <= Limits::Experiments;
}

// Station mode, left button: pick, move or add.
void pickMoveOrAdd(ExperimentStore &s, EditorState &state, int x, int y, EditorView &view)
{
    const int e = s.CurrentExperiment;
    const int k = StationAt(s, x, y);
    if (k != 0) {
        state.PickedStation = k;
        view.chooseOnly(k);
    }
    // A free place receives the picked station if there is one, otherwise a new station. A press
    // that is neither on a station nor far enough from all of them changes no coordinates.
    if (IsClear(s, x, y)) {
        const int p = state.PickedStation;
        if (p >= 1 && p <= s.StationCount[e]) {
            // Links are kept by station number, so they follow the move; only the lines drawn to
            // the old place have to be erased.
            s.StationX[e][p] = x;
            s.StationY[e][p] = y;
            view.erase = true;
            view.picture[p] = EditorView::Normal;
            state.PickedStation = 0;
        } else {
            state.PickedStation = 0;
            // With all slots taken the press adds nothing. Otherwise the count grows first: with 3
            // stations the new one is number 4, stored at index 4.
            if (s.StationCount[e] < Limits::Stations) {
                const int n = ++s.StationCount[e];
                s.StationX[e][n] = x;
                s.StationY[e][n] = y;
            }
        }
    }
    view.place = true;
}

// Station mode, right button: remove the station hit, renumbering the rest.
void removeStation(ExperimentStore &s, EditorState &state, int x, int y, EditorView &view)
{
    const int e = s.CurrentExperiment;
    const int k = StationAt(s, x, y);
    if (k == 0)
        return;
    const int n = s.StationCount[e];
    auto &a = s.Adjacency[e];
    // Closes the gap in the rows first, then in the columns, so each link keeps both its ends.
    // With 4 stations and number 2 removed, rows 3 and 4 become 2 and 3, and the columns follow.
    for (int m = k; m < n; ++m)
        for (int j = 1; j <= Limits::Stations; ++j)
            a[m][j] = a[m + 1][j];
    for (int m = k; m < n; ++m)
        for (int i = 1; i <= Limits::Stations; ++i)
            a[i][m] = a[i][m + 1];
    // After the shift the last row and column still hold a copy of their old links. Clearing them
    // keeps a station added later from starting out linked. When the last station is removed, this
    // is the only step on the matrix.
    for (int i = 1; i <= Limits::Stations; ++i) {
        a[n][i] = 0;
        a[i][n] = 0;
    }
    for (int m = k; m < n; ++m) {
        s.StationX[e][m] = s.StationX[e][m + 1];
        s.StationY[e][m] = s.StationY[e][m + 1];
    }
    s.StationX[e][n] = 0;
    s.StationY[e][n] = 0;
    s.StationCount[e] = n - 1;

    // A pick of the removed station or of one renumbered below it would now
    // name another station (or none): end it.
    const int p = state.PickedStation;
    // A pick below k keeps its number and stays. Zero, meaning no pick, never gets in, since k is
    // at least 1.
    if (p >= k) {
        state.PickedStation = 0;
        if (p <= Limits::Stations)
            view.picture[p] = EditorView::Normal;
    }
    view.erase = true;
    view.place = true;
}

// Link mode: the first press starts a link, the second one completes it; the
// second press's button decides whether the link is added or removed.
void linkPress(ExperimentStore &s, PlanButton button, int x, int y, EditorView &view)
{
    const int e = s.CurrentExperiment;
    const int k = StationAt(s, x, y);
    // A press beside the stations leaves a started link waiting.
    if (k == 0)
        return;
    const bool add = button == PlanButton::Left;
    const int st = s.PendingLinkStart;
    if (st == 0) {
        s.PendingLinkStart = k;
        view.cursorTo(add ? crAdd : crDel);
        if (add)
            view.chooseOnly(k);
        else
            view.picture[k] = EditorView::Chosen;
        return;
    }
    view.cursorTo(crDefault);
    // Pressing the same station twice ends the link without a change, so no station is linked to
    // itself here.
    if (st >= 1 && st <= s.StationCount[e] && st != k) {
        // Both directions are written together to keep the matrix symmetric.
        s.Adjacency[e][st][k] = add ? 1 : 0;
        s.Adjacency[e][k][st] = add ? 1 : 0;
    }
    if (st >= 1 && st <= Limits::Stations)
        view.picture[st] = EditorView::Normal;
    s.PendingLinkStart = 0;
    // A new line can be painted over the old ones, but a removed line goes only when the canvas is
    // erased.
    if (!add)
        view.erase = true;
    view.place = true;
}

} // namespace

// One state shared by all callers, created at the first call.
EditorState &theEditorState()
{
    static EditorState state;
    return state;
}

void EditorView::chooseOnly(int k)
{
    for (int m = 1; m <= Limits::Stations; ++m)
        picture[m] = m == k ? Chosen : Normal;
}

void EditorView::allNormal()
{
    // No slot has number 0, so none is chosen.
    chooseOnly(0);
}

// The hit area is a square: both distances must be strictly below HitRadius. Where two squares
// overlap, the station with the lower number is found.
int StationAt(const ExperimentStore &s, int x, int y)
{
    const int e = s.CurrentExperiment;
    if (!validExperiment(e))
        return 0;
    for (int k = 1; k <= s.StationCount[e]; ++k) {
        if (std::abs(x - s.StationX[e][k]) < Editor::HitRadius
            && std::abs(y - s.StationY[e][k]) < Editor::HitRadius)
            return k;
    }
    return 0;
}

// The picked station counts too, so it cannot be moved to a place within the clearance of its
// present one.
bool IsClear(const ExperimentStore &s, int x, int y)
{
    const int e = s.CurrentExperiment;
    if (!validExperiment(e))
        return false;
    for (int k = 1; k <= s.StationCount[e]; ++k) {
        if (std::abs(x - s.StationX[e][k]) < Editor::ClearanceRadius
            && std::abs(y - s.StationY[e][k]) < Editor::ClearanceRadius)
            return false;
    }
    return true;
}

EditorView EditorClick(ExperimentStore &store, EditorState &state, PlanButton button, int x,
                       int y)
{
    EditorView view;
    if (!validExperiment(store.CurrentExperiment) || button == PlanButton::Middle)
        return view;
    if (store.EditorStationMode) {
        if (button == PlanButton::Left)
            pickMoveOrAdd(store, state, x, y, view);
        else
            removeStation(store, state, x, y, view);
    } else {
        linkPress(store, button, x, y, view);
    }
    return view;
}

EditorView CopyExperimentFrom(ExperimentStore &s, EditorState &state, int src)
{
    EditorView view;
    const int e = s.CurrentExperiment;
    if (!validExperiment(e) || !validExperiment(src))
        return view;
    view.erase = true;
    view.place = true;
    // Returns before the clearing below, which would wipe the source when it is the target itself.
    // The view still asks for a redraw.
    if (src == e)
        return view;

    // Whole arrays are cleared because the source may be smaller: copying 3 stations over 5 must
    // leave slots 4 and 5 at zero, or their pictures would stay on the plan.
    std::memset(s.StationX[e], 0, sizeof s.StationX[e]);
    std::memset(s.StationY[e], 0, sizeof s.StationY[e]);
    std::memset(s.Adjacency[e], 0, sizeof s.Adjacency[e]);
    const int n = s.StationCount[src];
    s.StationCount[e] = n;
    for (int k = 1; k <= n; ++k) {
        s.StationX[e][k] = s.StationX[src][k];
        s.StationY[e][k] = s.StationY[src][k];
    }
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            s.Adjacency[e][i][j] = s.Adjacency[src][i][j];

    // A pick or a started link refers to a station of the replaced network, so both end here.
    const int p = state.PickedStation;
    if (p != 0) {
        state.PickedStation = 0;
        if (p >= 1 && p <= Limits::Stations)
            view.picture[p] = EditorView::Normal;
    }
    const int st = s.PendingLinkStart;
    if (st != 0) {
        s.PendingLinkStart = 0;
        if (st >= 1 && st <= Limits::Stations)
            view.picture[st] = EditorView::Normal;
        view.cursorTo(crDefault);
    }
    return view;
}

EditorView EnterStationMode(ExperimentStore &store, EditorState &state)
{
    EditorView view;
    store.PendingLinkStart = 0;
    state.PickedStation = 0;
    store.EditorStationMode = true;
    view.cursorTo(crDefault);
    view.allNormal();
    return view;
}

EditorView EnterLinkMode(ExperimentStore &store, bool *refused)
{
    EditorView view;
    // The mode changes even when the result is a refusal; a caller that is refused has to enter
    // station mode again. The refused pointer may be null.
    store.EditorStationMode = false;
    view.allNormal();
    const int e = store.CurrentExperiment;
    const int n = validExperiment(e) ? store.StationCount[e] : 0;
    if (refused)
        *refused = n < 2;
    return view;
}

// Gives up a half-made link without changing the network; with none started the view stays empty.
EditorView DropPendingLink(ExperimentStore &store)
{
    EditorView view;
    const int st = store.PendingLinkStart;
    if (st == 0)
        return view;
    view.cursorTo(crDefault);
    if (st >= 1 && st <= Limits::Stations)
        view.picture[st] = EditorView::Normal;
    store.PendingLinkStart = 0;
    view.place = true;
    return view;
}

// Ends a pick and leaves the station where it is.
EditorView DropPick(EditorState &state)
{
    EditorView view;
    const int p = state.PickedStation;
    if (p == 0)
        return view;
    if (p >= 1 && p <= Limits::Stations)
        view.picture[p] = EditorView::Normal;
    state.PickedStation = 0;
    view.place = true;
    return view;
}

// The text must match a name exactly; the third name in the list gives index 2 and so experiment
// 3.
int ExperimentFromText(const QString &text)
{
    return int(ExperimentNames().indexOf(text)) + 1; // -1 when none: 0
}

} // namespace reliabilitylab
