/*
 * Turns key presses on the plan area into cursor moves, focus changes and editing presses.
 * PlanKeyPress sorts the keys; Space, Enter and Delete go on to LeftPress or RightPress, which
 * word the outcome first and then run EditorClick, while Escape runs DropPendingLink or DropPick.
 * The wording comes first because it reads the counts, links and picks that the press may change.
 * The store, the editor state and the cursor belong to the caller and carry over from one key to
 * the next.
 */
#include "editorops/plankeys.h"

#include <QtGlobal>
#include <cstdlib>

namespace reliabilitylab {

namespace {

// The first station (by number) that (x, y) is too near, or 0.
int TooNear(const ExperimentStore &s, QPoint at)
{
    // Used as an index without a check: PlanKeyPress has already turned away a current experiment
    // out of range.
    const int e = s.CurrentExperiment;
    for (int k = 1; k <= s.StationCount[e]; ++k)
        if (std::abs(at.x() - s.StationX[e][k]) < Editor::ClearanceRadius
            && std::abs(at.y() - s.StationY[e][k]) < Editor::ClearanceRadius)
            return k;
    return 0;
}

// Smaller number first, so a link started at 3 and ended at 1 is named "1–3", the same as one
// drawn the other way.
QString LinkName(int i, int j)
{
    return QStringLiteral("%1–%2").arg(qMin(i, j)).arg(qMax(i, j));
}

// Sets the flag and the words but stops nothing: LeftPress and RightPress still run the click
// after it.
void Refuse(PlanKeyResult &r, const QString &why)
{
    r.refused = true;
    r.said = why;
}

QString NoStationHere()
{
    return QStringLiteral("Под курсором нет станции");
}

// Space or Enter: a left press at the cursor; the words say what it did.
void LeftPress(ExperimentStore &s, EditorState &state, QPoint at, PlanKeyResult &r)
{
    const int e = s.CurrentExperiment;
    const int n = s.StationCount[e];
    const int k = StationAt(s, at.x(), at.y());
    if (s.EditorStationMode) {
        // The order of the tests matters. The hit square lies inside the clearance square, so a
        // station under the cursor is looked for first: 10 pixels off picks it, 30 pixels off is
        // too near, 35 is clear. A pick comes before the limit of stations, since a move adds none
        // and must work with all ten placed.
        const int p = state.PickedStation;
        if (k != 0)
            r.said = QStringLiteral("Станция %1 выбрана для переноса: стрелками ведите курсор, "
                                    "Enter ставит её на место")
                         .arg(k);
        else if (const int near = TooNear(s, at))
            Refuse(r, QStringLiteral("Слишком близко к станции %1").arg(near));
        else if (p >= 1 && p <= n)
            r.said = QStringLiteral("Станция %1 перенесена").arg(p);
        else if (n >= Limits::Stations)
            Refuse(r, QStringLiteral("Станций уже %1: больше нельзя").arg(Limits::Stations));
        else
            r.said = QStringLiteral("Станция %1 добавлена").arg(n + 1);
    } else {
        const int st = s.PendingLinkStart;
        if (k == 0)
            Refuse(r, NoStationHere());
        else if (st == 0)
            r.said = QStringLiteral("Начало соединения: станция %1").arg(k);
        else if (st == k)
            r.said = QStringLiteral("Начало соединения снято");
        else if (s.Adjacency[e][st][k])
            r.said = QStringLiteral("Соединение %1 уже есть").arg(LinkName(st, k));
        else
            r.said = QStringLiteral("Соединение %1 добавлено").arg(LinkName(st, k));
    }
    // Runs after a refusal too, so the store and the view change just as they would for the same
    // mouse press; edited tells the caller to apply the view in either case.
    r.view = EditorClick(s, state, PlanButton::Left, at.x(), at.y());
    r.edited = true;
}

// Delete: a right press at the cursor.
void RightPress(ExperimentStore &s, EditorState &state, QPoint at, PlanKeyResult &r)
{
    const int e = s.CurrentExperiment;
    const int k = StationAt(s, at.x(), at.y());
    if (k == 0)
        Refuse(r, NoStationHere());
    else if (s.EditorStationMode)
        r.said = QStringLiteral("Станция %1 удалена").arg(k);
    else if (s.PendingLinkStart == 0)
        r.said = QStringLiteral("Начало удаляемого соединения: станция %1").arg(k);
    else if (s.PendingLinkStart == k)
        r.said = QStringLiteral("Начало соединения снято");
    else if (s.Adjacency[e][s.PendingLinkStart][k])
        r.said = QStringLiteral("Соединение %1 удалено").arg(LinkName(s.PendingLinkStart, k));
    else
        Refuse(r, QStringLiteral("Соединения %1 нет").arg(LinkName(s.PendingLinkStart, k)));
    r.view = EditorClick(s, state, PlanButton::Right, at.x(), at.y());
    r.edited = true;
}

// Clamps first and compares afterwards, so a key pressed at the edge reports moved = false. From x
// = 3, Left gives -2, which becomes 1.
void MoveTo(QPoint &cursor, QPoint to, PlanKeyResult &r)
{
    to.setX(qBound(PlanKeys::MinX, to.x(), PlanKeys::MaxX));
    to.setY(qBound(PlanKeys::MinY, to.y(), PlanKeys::MaxY));
    r.moved = to != cursor;
    cursor = to;
}

// The cursor on station k, or the refusal when there is none.
void ToStation(const ExperimentStore &s, QPoint &cursor, int k, PlanKeyResult &r)
{
    const int e = s.CurrentExperiment;
    // Covers an empty plan too; the cursor then keeps its place.
    if (k < 1 || k > s.StationCount[e]) {
        Refuse(r, QStringLiteral("Станции %1 нет").arg(k));
        return;
    }
    MoveTo(cursor, QPoint(s.StationX[e][k], s.StationY[e][k]), r);
    r.said = QStringLiteral("Станция %1").arg(k);
}

} // namespace

PlanKeyResult PlanKeyPress(ExperimentStore &s, EditorState &state, QPoint &cursor, int key,
                           Qt::KeyboardModifiers modifiers)
{
    PlanKeyResult r;
    const int e = s.CurrentExperiment;
    if (e < 1 || e > Limits::Experiments)
        return r;
    // The keypad's keys are the same keys.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool plain = !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const int step = shift ? PlanKeys::BigStep : PlanKeys::Step;

    // Tested before the other modifiers are turned away, or Ctrl+Tab would go back unhandled.
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && (mods & Qt::ControlModifier)) {
        r.handled = true;
        r.leave = key == Qt::Key_Backtab || shift ? -1 : 1;
        return r;
    }
    if (!plain)
        return r;

    // Assumed from here on; the branches that don't take the key set it back to false.
    r.handled = true;
    switch (key) {
    case Qt::Key_Left:
        MoveTo(cursor, cursor - QPoint(step, 0), r);
        return r;
    case Qt::Key_Right:
        MoveTo(cursor, cursor + QPoint(step, 0), r);
        return r;
    case Qt::Key_Up:
        MoveTo(cursor, cursor - QPoint(0, step), r);
        return r;
    case Qt::Key_Down:
        MoveTo(cursor, cursor + QPoint(0, step), r);
        return r;
    case Qt::Key_Home:
        MoveTo(cursor, PlanKeys::middle(), r);
        return r;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        LeftPress(s, state, cursor, r);
        return r;
    case Qt::Key_Delete:
        RightPress(s, state, cursor, r);
        return r;
    case Qt::Key_Escape:
        if (!s.EditorStationMode && s.PendingLinkStart != 0) {
            r.view = DropPendingLink(s);
            r.said = QStringLiteral("Начало соединения снято");
        } else if (s.EditorStationMode && state.PickedStation != 0) {
            r.said = QStringLiteral("Перенос станции %1 отменён").arg(state.PickedStation);
            r.view = DropPick(state);
        } else {
            r.handled = false;
            return r;
        }
        r.edited = true;
        return r;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        if (s.EditorStationMode) {
            r.handled = false; // the focus goes on as usual
            return r;
        }
        const int n = s.StationCount[e];
        // here is 0 on free space, so Tab starts at station 1 and Shift+Tab at the last one. With
        // 2 stations, Tab on station 2 gives 3 and leaves forward; with none, either direction
        // leaves at once.
        const int here = StationAt(s, cursor.x(), cursor.y());
        const bool back = key == Qt::Key_Backtab || shift;
        const int next = back ? (here == 0 ? n : here - 1) : here + 1;
        if (next < 1 || next > n) {
            r.leave = back ? -1 : 1;
            return r;
        }
        ToStation(s, cursor, next, r);
        return r;
    }
    default:
        break;
    }
    // Key_0 to Key_9 have consecutive codes, so the difference is the digit; 0 stands for station
    // 10.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        ToStation(s, cursor, key == Qt::Key_0 ? 10 : key - Qt::Key_0, r);
        return r;
    }
    r.handled = false;
    return r;
}

} // namespace reliabilitylab
