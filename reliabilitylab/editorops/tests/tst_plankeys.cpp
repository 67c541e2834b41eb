// The plan by keys against the plan by the mouse: the same plans, the keys
// on one store and the presses they stand for on another, compared after
// every key that edits.
#include "editorops/plankeys.h"
#include "store/plantexts.h"

#include <QtTest>
#include <cstring>
#include <memory>

using namespace reliabilitylab;

namespace {

// A network to start from: stations in the order of their numbers, and links as pairs whose x and
// y hold two station numbers, not pixels.
struct Plan {
    QList<QPoint> stations;
    QList<QPoint> links;
};

// The ring of four drawn from the middle of the plan, 100 pixels a side.
const QList<QPoint> kRing = {{395, 260}, {495, 260}, {495, 360}, {395, 360}};

Plan planNamed(const QString &name)
{
    if (name == QLatin1String("empty"))
        return {};
    if (name == QLatin1String("ring"))
        return {kRing, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}};
    if (name == QLatin1String("two")) // linked, far apart
        return {{{100, 100}, {300, 100}}, {{1, 2}}};
    // Ten stations in one row at y = 60, 70 pixels apart: clear of each other by the 35-pixel
    // rule, and full by the limit of stations. Number 10 stands at x = 40 + 70 × 9 = 670.
    if (name == QLatin1String("ten")) {
        Plan p;
        for (int k = 0; k < 10; ++k)
            p.stations << QPoint(40 + 70 * k, 60);
        return p;
    }
    // qFatal ends the program, so a mistyped name cannot pass as an empty plan.
    qFatal("no plan %s", qPrintable(name));
}

// Fills experiment 1 directly, without EditorClick, so the starting plan doesn't depend on the
// operations under test. Nothing checks the distances here; the named plans keep them.
std::unique_ptr<ExperimentStore> storeWith(const Plan &plan, bool stationMode)
{
    auto s = std::make_unique<ExperimentStore>();
    s->CurrentExperiment = 1;
    s->EditorStationMode = stationMode;
    s->StationCount[1] = int(plan.stations.size());
    for (int k = 1; k <= plan.stations.size(); ++k) {
        s->StationX[1][k] = plan.stations[k - 1].x();
        s->StationY[1][k] = plan.stations[k - 1].y();
    }
    // Both directions are set, because a link may be looked up from either end.
    for (const QPoint &l : plan.links)
        s->Adjacency[1][l.x()][l.y()] = s->Adjacency[1][l.y()][l.x()] = 1;
    return s;
}

// Compares whole arrays, so a change to another experiment or to a slot past the station count is
// also caught. The started link and the mode count as part of the network here; the pick is held
// in EditorState and is compared apart.
bool sameNetwork(const ExperimentStore &a, const ExperimentStore &b)
{
    return std::memcmp(a.StationCount, b.StationCount, sizeof a.StationCount) == 0
           && std::memcmp(a.StationX, b.StationX, sizeof a.StationX) == 0
           && std::memcmp(a.StationY, b.StationY, sizeof a.StationY) == 0
           && std::memcmp(a.Adjacency, b.Adjacency, sizeof a.Adjacency) == 0
           && a.PendingLinkStart == b.PendingLinkStart && a.EditorStationMode == b.EditorStationMode;
}

// Goes field by field, since padding bytes in the struct could differ between equal views.
bool sameView(const EditorView &a, const EditorView &b)
{
    return std::memcmp(a.picture, b.picture, sizeof a.picture) == 0 && a.setCursor == b.setCursor
           && a.cursor == b.cursor && a.erase == b.erase && a.place == b.place;
}

struct Key {
    int key;
    Qt::KeyboardModifiers mods;
};

// "H" Home, "L R U D" arrows ("SL" … with Shift), "Sp" Space, "En" Enter,
// "Del", "Esc", "Tab", "BTab" (Shift+Tab), "CTab" (Ctrl+Tab), digits.
Key keyNamed(const QString &t)
{
    // BTab carries Key_Backtab together with Shift, the form in which Qt reports Shift+Tab. KEn
    // carries the keypad modifier, which PlanKeyPress has to strip.
    static const QHash<QString, Key> keys = {
        {QStringLiteral("H"), {Qt::Key_Home, {}}},
        {QStringLiteral("L"), {Qt::Key_Left, {}}},
        {QStringLiteral("R"), {Qt::Key_Right, {}}},
        {QStringLiteral("U"), {Qt::Key_Up, {}}},
        {QStringLiteral("D"), {Qt::Key_Down, {}}},
        {QStringLiteral("SL"), {Qt::Key_Left, Qt::ShiftModifier}},
        {QStringLiteral("SR"), {Qt::Key_Right, Qt::ShiftModifier}},
        {QStringLiteral("SU"), {Qt::Key_Up, Qt::ShiftModifier}},
        {QStringLiteral("SD"), {Qt::Key_Down, Qt::ShiftModifier}},
        {QStringLiteral("Sp"), {Qt::Key_Space, {}}},
        {QStringLiteral("En"), {Qt::Key_Return, {}}},
        {QStringLiteral("KEn"), {Qt::Key_Enter, Qt::KeypadModifier}},
        {QStringLiteral("Del"), {Qt::Key_Delete, {}}},
        {QStringLiteral("Esc"), {Qt::Key_Escape, {}}},
        {QStringLiteral("Tab"), {Qt::Key_Tab, {}}},
        {QStringLiteral("BTab"), {Qt::Key_Backtab, Qt::ShiftModifier}},
        {QStringLiteral("CTab"), {Qt::Key_Tab, Qt::ControlModifier}},
        {QStringLiteral("CSp"), {Qt::Key_Space, Qt::ControlModifier}},
    };
    if (t.size() == 1 && t[0].isDigit())
        return {Qt::Key_0 + t[0].digitValue(), {}};
    if (!keys.contains(t))
        qFatal("no key %s", qPrintable(t));
    return keys.value(t);
}

// "Lx,y" or "Rx,y": a left or right press at (x, y).
struct Press {
    PlanButton button;
    QPoint at;
};

QList<Press> pressesFrom(const QString &text)
{
    QList<Press> presses;
    for (const QString &t : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The first letter is the button and the rest the point: "L395,260" gives 395 and 260. A
        // letter other than L counts as a right press.
        const QStringList xy = t.mid(1).split(QLatin1Char(','));
        presses << Press{t[0] == QLatin1Char('L') ? PlanButton::Left : PlanButton::Right,
                         QPoint(xy.value(0).toInt(), xy.value(1).toInt())};
    }
    return presses;
}

QList<Key> keysFrom(const QString &text)
{
    QList<Key> keys;
    for (QString t : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        int times = 1;
        const qsizetype star = t.indexOf(QLatin1Char('*'));
        // "SR*4" has its star at index 2: times becomes 4, t becomes "SR", and the key is listed
        // four times. Without a star indexOf gives -1 and the key is listed once.
        if (star > 0) {
            times = t.mid(star + 1).toInt();
            t.truncate(star);
        }
        for (int i = 0; i < times; ++i)
            keys << keyNamed(t);
    }
    return keys;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first, to fill the
// table of rows for the test of the same name. Stores, states and cursors are local to the tests,
// so no test leans on another.
class TestPlanKeys : public QObject {
    Q_OBJECT
private slots:
    void keysAreTheMousePresses_data();
    void keysAreTheMousePresses();
    void whatTheKeysSay_data();
    void whatTheKeysSay();
    void cursorStaysOnThePlan();
    void leavingAndForeignKeys();
    void escapeEndsAPick();
    void cursorText();
};

// Each row names a starting plan, the mode, the keys and the presses expected from them. Keys that
// merely move the cursor have no entry under presses; keys that edit have one each, refused ones
// included.
void TestPlanKeys::keysAreTheMousePresses_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<bool>("stationMode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("presses");

    QTest::newRow("ring of four, stations")
        << "empty" << true << "H Sp SR*4 Sp SD*4 Sp SL*4 Sp"
        << "L395,260 L495,260 L495,360 L395,360";
    // The four pairs are linked from the start, so the row goes over links that are there already.
    // Enter is sent from both the main keys and the keypad.
    QTest::newRow("ring of four, links by numbers")
        << "ring" << false << "1 Sp 2 En 2 Sp 3 KEn 3 Sp 4 Sp 4 Sp 1 Sp"
        << "L395,260 L495,260 L495,260 L495,360 L495,360 L395,360 L395,360 L395,260";
    // The cursor starts in the middle, which is on station 1, so the first Tab goes to 2. The row
    // then asks for the links 2–4 and 3–4.
    QTest::newRow("links by Tab and Shift+Tab")
        << "ring" << false << "Tab Sp Tab Tab Sp BTab Sp 4 Sp" // from station 1
        << "L495,260 L395,360 L495,360 L395,360";
    // From (400, 255) seven steps down are 35 pixels and three left are 15. The second point is
    // inside the clearance in x but exactly 35 away in y, which is enough.
    QTest::newRow("small steps")
        << "empty" << true << "H R U Sp D*7 L*3 Sp" << "L400,255 L385,290";
    // 30 pixels from station 1: outside its hit square, still inside its clearance. The press is
    // made all the same, so it has an entry.
    QTest::newRow("too near, nothing") << "ring" << true << "1 R*6 Sp" << "L425,260";
    QTest::newRow("exactly 35 away is clear") << "ring" << true << "1 R*7 Sp" << "L430,260";
    QTest::newRow("eleventh, nothing") << "ten" << true << "H Sp" << "L395,260";
    QTest::newRow("remove by number") << "ring" << true << "3 Del 1 Del" << "R495,360 R395,260";
    QTest::newRow("remove on free space, nothing") << "ring" << true << "H SR*2 Del" << "R445,260";
    QTest::newRow("ten is key 0") << "ten" << true << "0 Del" << "R670,60";
    QTest::newRow("move") << "ring" << true << "2 Sp SR*2 SD Sp" << "L495,260 L545,285";
    // At x = 505 the cursor is 10 pixels from station 2, within its hit square, so the second
    // press lands on the station itself; at 555 it is 60 away and the spot is clear.
    QTest::newRow("move too near its own place")
        << "ring" << true << "2 Sp R*2 Sp SR*2 Sp" << "L495,260 L505,260 L555,260";
    QTest::newRow("pick another") << "ring" << true << "2 Sp 3 Sp SR*3 Sp"
                                  << "L495,260 L495,360 L570,360";
    // A start set by a left press is ended by a right press: the button of the second press
    // decides between adding and removing.
    QTest::newRow("link removed: start, then Delete")
        << "ring" << false << "1 Sp 2 Del" << "L395,260 R495,260";
    QTest::newRow("link removed: Delete twice")
        << "ring" << false << "3 Del 4 Del" << "R495,360 R395,360";
    // The first two presses remove the link 1–2; then a start set by Delete is completed by Space,
    // which adds it again.
    QTest::newRow("removal started, added by Space")
        << "two" << false << "1 Del 2 Del 1 Del 2 Sp" << "R100,100 R300,100 R100,100 L300,100";
    QTest::newRow("link on itself") << "two" << false << "1 Sp Sp" << "L100,100 L100,100";
    QTest::newRow("Escape drops a started link")
        << "two" << false << "1 Sp Esc 2 Sp" << "L100,100 L100,100 L300,100";
    // Escape is matched by a left press on the start even when a right press set it.
    QTest::newRow("Escape drops a started removal")
        << "two" << false << "1 Del Esc 2 Del" << "R100,100 L100,100 R300,100";
    // The middle is 95 pixels right of station 2, so neither key finds a station, yet both count
    // as edits.
    QTest::newRow("link mode, free space") << "two" << false << "H Sp Del" << "L395,260 R395,260";
}

void TestPlanKeys::keysAreTheMousePresses()
{
    QFETCH(QString, plan);
    QFETCH(bool, stationMode);
    QFETCH(QString, keys);
    QFETCH(QString, presses);
    const Plan p = planNamed(plan);
    auto byKeys = storeWith(p, stationMode);
    auto byMouse = storeWith(p, stationMode);
    EditorState keyState, mouseState;
    QPoint cursor = PlanKeys::middle();
    const QList<Press> mouse = pressesFrom(presses);
    int next = 0;
    for (const Key &k : keysFrom(keys)) {
        const PlanKeyResult r = PlanKeyPress(*byKeys, keyState, cursor, k.key, k.mods);
        QVERIFY(r.handled);
        // Cursor keys and digits have no mouse press to match.
        if (!r.edited)
            continue;
        QVERIFY2(next < mouse.size(), "more edits than presses");
        const Press m = mouse[next++];
        if (k.key != Qt::Key_Escape) // Escape stands for a press on the start
            QCOMPARE(cursor, m.at);
        const EditorView v = EditorClick(*byMouse, mouseState, m.button, m.at.x(), m.at.y());
        QVERIFY2(sameNetwork(*byKeys, *byMouse), qPrintable(QStringLiteral("after press %1").arg(next)));
        QCOMPARE(keyState.PickedStation, mouseState.PickedStation);
        QVERIFY2(sameView(r.view, v), qPrintable(QStringLiteral("view of press %1").arg(next)));
    }
    // Catches keys that edited less often than the row expects; the loop alone would let them
    // pass.
    QCOMPARE(next, mouse.size());
}

void TestPlanKeys::whatTheKeysSay_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<bool>("stationMode");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("refused");

    // Four Shift steps left reach x = 295, 100 pixels from station 1, so the spot is clear and the
    // fifth station fits.
    QTest::newRow("added") << "ring" << true << "H SL*4 Sp" << "Станция 5 добавлена" << false;
    QTest::newRow("too near") << "ring" << true << "2 SD Sp" << "Слишком близко к станции 2" << true;
    QTest::newRow("eleventh") << "ten" << true << "H Sp" << "Станций уже 10: больше нельзя" << true;
    QTest::newRow("no such station") << "two" << true << "7" << "Станции 7 нет" << true;
    QTest::newRow("on a station") << "two" << true << "2" << "Станция 2" << false;
    QTest::newRow("picked") << "two" << true << "2 Sp"
                            << "Станция 2 выбрана для переноса: стрелками ведите курсор, Enter "
                               "ставит её на место"
                            << false;
    QTest::newRow("moved") << "two" << true << "2 Sp SD*4 En" << "Станция 2 перенесена" << false;
    QTest::newRow("removed") << "two" << true << "1 Del" << "Станция 1 удалена" << false;
    QTest::newRow("remove, none here") << "two" << true << "H Del" << "Под курсором нет станции" << true;
    QTest::newRow("link started") << "two" << false << "2 Sp" << "Начало соединения: станция 2" << false;
    QTest::newRow("link, none here") << "two" << false << "H Sp" << "Под курсором нет станции" << true;
    // Asked for from 2 to 1 but named 1–2. A link that is there already isn't a refusal, while the
    // missing one in a later row is.
    QTest::newRow("link there already") << "two" << false << "2 Sp 1 Sp" << "Соединение 1–2 уже есть"
                                        << false;
    // Stations 1 and 3 are opposite corners of the ring, which has no diagonals.
    QTest::newRow("link added") << "ring" << false << "3 Sp 1 Sp" << "Соединение 1–3 добавлено" << false;
    QTest::newRow("link removed") << "two" << false << "2 Sp 1 Del" << "Соединение 1–2 удалено" << false;
    QTest::newRow("no link to remove") << "ring" << false << "1 Del 3 Del" << "Соединения 1–3 нет"
                                       << true;
    QTest::newRow("removal started") << "two" << false << "1 Del"
                                     << "Начало удаляемого соединения: станция 1" << false;
    QTest::newRow("start again") << "two" << false << "1 Sp Sp" << "Начало соединения снято" << false;
    QTest::newRow("Escape") << "two" << false << "1 Sp Esc" << "Начало соединения снято" << false;
    QTest::newRow("Escape a pick") << "two" << true << "1 Sp Esc" << "Перенос станции 1 отменён" << false;
}

void TestPlanKeys::whatTheKeysSay()
{
    QFETCH(QString, plan);
    QFETCH(bool, stationMode);
    QFETCH(QString, keys);
    QFETCH(QString, said);
    QFETCH(bool, refused);
    auto s = storeWith(planNamed(plan), stationMode);
    EditorState state;
    QPoint cursor = PlanKeys::middle();
    PlanKeyResult r;
    // r is overwritten by each key, so the checks see the answer to the last one.
    for (const Key &k : keysFrom(keys))
        r = PlanKeyPress(*s, state, cursor, k.key, k.mods);
    QCOMPARE(r.said, said);
    QCOMPARE(r.refused, refused);
}

void TestPlanKeys::cursorStaysOnThePlan()
{
    auto s = storeWith({}, true);
    EditorState state;
    QPoint cursor = PlanKeys::middle();
    QCOMPARE(cursor, QPoint(395, 260));
    auto press = [&](const QString &keys) {
        PlanKeyResult last;
        for (const Key &k : keysFrom(keys))
            last = PlanKeyPress(*s, state, cursor, k.key, k.mods);
        return last;
    };
    // 20 × 25 = 500 pixels, more than the 394 to the left edge, so the clamp stops at 1.
    press(QStringLiteral("SL*20"));
    QCOMPARE(cursor, QPoint(1, 260));
    QVERIFY(!press(QStringLiteral("L")).moved); // at the edge
    press(QStringLiteral("SU*20"));
    QCOMPARE(cursor, QPoint(1, 1));
    press(QStringLiteral("SR*40 SD*40"));
    QCOMPARE(cursor, QPoint(PlanKeys::MaxX, PlanKeys::MaxY));
    // The numbers written out, 790 - 2 and 521 - 2, so a change of the constants is noticed too.
    QCOMPARE(cursor, QPoint(788, 519));
    // a station made in the corner is one the plan shows (not at 0)
    press(QStringLiteral("Sp SL*40 SU*40 Sp"));
    QCOMPARE(s->StationCount[1], 2);
    QCOMPARE(QPoint(s->StationX[1][2], s->StationY[1][2]), QPoint(1, 1));
    press(QStringLiteral("H"));
    QCOMPARE(cursor, QPoint(395, 260));
}

void TestPlanKeys::leavingAndForeignKeys()
{
    // The cursor starts on free space, so the first Tab goes to station 1.
    auto s = storeWith(planNamed(QStringLiteral("two")), false);
    EditorState state;
    QPoint cursor = PlanKeys::middle();
    auto key = [&](const QString &name) {
        const Key k = keyNamed(name);
        return PlanKeyPress(*s, state, cursor, k.key, k.mods);
    };
    // link mode: Tab walks the stations, then leaves; Shift+Tab the other way
    QCOMPARE(key(QStringLiteral("Tab")).said, QStringLiteral("Станция 1"));
    QCOMPARE(key(QStringLiteral("Tab")).said, QStringLiteral("Станция 2"));
    PlanKeyResult r = key(QStringLiteral("Tab"));
    QVERIFY(r.handled);
    QCOMPARE(r.leave, 1);
    // Leaving doesn't move the cursor, so the Shift+Tab that follows goes on from station 2.
    QCOMPARE(cursor, QPoint(300, 100));
    QCOMPARE(key(QStringLiteral("BTab")).said, QStringLiteral("Станция 1"));
    QCOMPARE(key(QStringLiteral("BTab")).leave, -1);
    QCOMPARE(key(QStringLiteral("CTab")).leave, 1);
    // station mode: Tab is the window's, Ctrl+Tab leaves as well
    s->EditorStationMode = true;
    QVERIFY(!key(QStringLiteral("Tab")).handled);
    QVERIFY(!key(QStringLiteral("BTab")).handled);
    QCOMPARE(key(QStringLiteral("CTab")).leave, 1);
    // Escape with nothing to end, other keys, Ctrl with a key: not the plan's
    QVERIFY(!key(QStringLiteral("Esc")).handled);
    QVERIFY(!key(QStringLiteral("CSp")).handled);
    QVERIFY(!PlanKeyPress(*s, state, cursor, Qt::Key_A, {}).handled);
    QVERIFY(!PlanKeyPress(*s, state, cursor, Qt::Key_F1, {}).handled);
    QCOMPARE(s->StationCount[1], 2);
}

void TestPlanKeys::escapeEndsAPick()
{
    auto s = storeWith(planNamed(QStringLiteral("ring")), true);
    EditorState state;
    QPoint cursor = PlanKeys::middle();
    for (const Key &k : keysFrom(QStringLiteral("3 Sp")))
        PlanKeyPress(*s, state, cursor, k.key, k.mods);
    QCOMPARE(state.PickedStation, 3);
    const Key esc = keyNamed(QStringLiteral("Esc"));
    const PlanKeyResult r = PlanKeyPress(*s, state, cursor, esc.key, esc.mods);
    QVERIFY(r.edited);
    QCOMPARE(state.PickedStation, 0);
    QCOMPARE(r.view.picture[3], EditorView::Normal);
    QVERIFY(r.view.place);
    // a press on free space now adds a station, as with no pick
    for (const Key &k : keysFrom(QStringLiteral("SR*8 Sp")))
        PlanKeyPress(*s, state, cursor, k.key, k.mods);
    // Five stations with station 3 at its old place: the press 200 pixels to the right added one
    // instead of moving the dropped pick.
    QCOMPARE(s->StationCount[1], 5);
    QCOMPARE(QPoint(s->StationX[1][3], s->StationY[1][3]), kRing[2]);
}

void TestPlanKeys::cursorText()
{
    auto s = storeWith(planNamed(QStringLiteral("two")), false);
    // The last two arguments are the station under the cursor and the picked one, 0 for none; the
    // started link comes from the store.
    QCOMPARE(PlanCursorText(*s, 395, 260, 0, 0), QStringLiteral("Курсор: 395, 260."));
    s->PendingLinkStart = 1;
    QCOMPARE(PlanCursorText(*s, 300, 100, 2, 0),
             QStringLiteral("Курсор на станции 2: 300, 100. Начало соединения: станция 1."));
    s->PendingLinkStart = 0;
    QCOMPARE(PlanCursorText(*s, 10, 20, 0, 2),
             QStringLiteral("Курсор: 10, 20. Для переноса выбрана станция 2."));
}

QTEST_MAIN(TestPlanKeys)
#include "tst_plankeys.moc"
