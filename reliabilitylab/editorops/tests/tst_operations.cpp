/*
 * Checks the editor operations on small networks with known coordinates. Apart from the test of
 * experiment names, a test makes its own store, fills it directly or by presses, runs the
 * operation and compares both the store and the returned view with what is expected. stationsOf
 * and linksOf read the store back so that a broken rule appears as an extra or negated point,
 * which makes an ordinary list comparison fail. Tests with a matching _data function run once per
 * row and fetch the columns by name, so the names in the two must agree.
 */
#include "editorops/editorops.h"

#include <QtTest>
#include <cstring>
#include <memory>

using namespace reliabilitylab;

namespace {

using Points = QList<QPoint>;

// A store with experiment 1 current, in station mode.
std::unique_ptr<ExperimentStore> freshStore()
{
    // The tests count on a new store having no stations, no links and no started link; only the
    // experiment and the mode are set here. It lives on the heap, so a test's stack holds just the
    // pointer.
    auto s = std::make_unique<ExperimentStore>();
    s->CurrentExperiment = 1;
    s->EditorStationMode = true;
    return s;
}

// Writes a network straight into experiment e, past the clearance checks that presses go through.
// The list index starts at 0 and station numbers at 1, so stations[0] becomes station 1. Slots
// above the count and links already present are left alone, so e must be empty beforehand or the
// two networks would mix.
void setNetwork(ExperimentStore &s, int e, const Points &stations, const Points &links)
{
    s.StationCount[e] = int(stations.size());
    for (int k = 1; k <= stations.size(); ++k) {
        s.StationX[e][k] = stations[k - 1].x();
        s.StationY[e][k] = stations[k - 1].y();
    }
    for (const QPoint &l : links) {
        // Both halves of the matrix are set: a link (2, 3) fills [2][3] and [3][2], and a
        // one-sided entry would be reported by linksOf as broken symmetry.
        s.Adjacency[e][l.x()][l.y()] = 1;
        s.Adjacency[e][l.y()][l.x()] = 1;
    }
}

// The stations of experiment e, and the checks that every slot above the
// count is (0, 0).
Points stationsOf(const ExperimentStore &s, int e)
{
    Points p;
    for (int k = 1; k <= s.StationCount[e]; ++k)
        p << QPoint(s.StationX[e][k], s.StationY[e][k]);
    // Each leftover position adds one point, so the list grows longer than the station count and
    // cannot equal an expected list.
    for (int k = s.StationCount[e] + 1; k <= Limits::Stations; ++k)
        if (s.StationX[e][k] != 0 || s.StationY[e][k] != 0)
            p << QPoint(-1, -1); // a position above the count
    return p;
}

// The links (i, j), i < j, of experiment e over the whole 10 × 10 matrix. An
// entry that breaks symmetry or lies on the diagonal comes out negated.
Points linksOf(const ExperimentStore &s, int e)
{
    Points l;
    // Row and column 0 are read too, although no station has that number. A symmetric entry at
    // [0][3] would come out as (0, 3), which no expected list holds.
    for (int i = 0; i <= Limits::Stations; ++i)
        for (int j = 0; j <= Limits::Stations; ++j) {
            if (s.Adjacency[e][i][j] == 0)
                continue;
            // A sound link is met twice: [2][3] is appended by the first branch and [3][2] is
            // passed over by the second. An entry at [2][2] fits neither, since i equals j, and
            // comes out as (-2, -2); so does a value other than 1. Results are ordered by i, then
            // j, and expected lists must be written in that order.
            const bool mirrored = s.Adjacency[e][j][i] == s.Adjacency[e][i][j];
            if (i < j && mirrored && s.Adjacency[e][i][j] == 1)
                l << QPoint(i, j);
            else if (!(i > j && mirrored && s.Adjacency[e][i][j] == 1))
                l << QPoint(-i, -j);
        }
    return l;
}

// Compares the networks of all experiments byte for byte, unused slots included, so it also
// notices a stray write that stationsOf would not look at. It needs the four members to be real
// arrays inside the store: with pointers, sizeof would cover only the pointer. Other members, such
// as the started link, are not compared.
bool sameNetworks(const ExperimentStore &a, const ExperimentStore &b)
{
    return std::memcmp(a.StationCount, b.StationCount, sizeof a.StationCount) == 0
           && std::memcmp(a.StationX, b.StationX, sizeof a.StationX) == 0
           && std::memcmp(a.StationY, b.StationY, sizeof a.StationY) == 0
           && std::memcmp(a.Adjacency, b.Adjacency, sizeof a.Adjacency) == 0;
}

EditorView press(ExperimentStore &s, EditorState &st, PlanButton b, QPoint at)
{
    return EditorClick(s, st, b, at.x(), at.y());
}

} // namespace

// Qt Test runs the private slots in the order declared here and fills a test's table from its
// _data slot first. The class has no members of its own, so no state passes from one test or row
// to the next.
class TestEditorOperations : public QObject {
    Q_OBJECT
private slots:
    void hitAndClearance_data();
    void hitAndClearance();
    void eleventhStationIsIgnored();
    void removal_data();
    void removal();
    void moves();
    void pickEndsWhenItsStationIsRenumbered();
    void linkPresses_data();
    void linkPresses();
    void middleButtonDoesNothing();
    void copy_data();
    void copy();
    void copyEndsPickAndStartedLink();
    void experimentNames();
};

// With station 1 at (100, 100) a press falls into one of three zones: inside the hit square it
// picks the station, between the two squares it is ignored, and outside the larger one it adds a
// station. The limits themselves lie outside. (115, 100) has |dx| = 15, so it is no hit, but 15 <
// 35 keeps it too near. (135, 100) has |dx| = 35 and is clear even though |dy| is 0, because too
// near needs both axes.
void TestEditorOperations::hitAndClearance_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("hit");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<Points>("stationsAfter");
    const QPoint s1(100, 100);
    QTest::newRow("inside the hit square") << QPoint(114, 114) << 1 << false << Points{s1};
    QTest::newRow("inside, top left") << QPoint(86, 86) << 1 << false << Points{s1};
    QTest::newRow("hit edge is outside") << QPoint(115, 100) << 0 << false << Points{s1};
    QTest::newRow("hit edge on y") << QPoint(100, 85) << 0 << false << Points{s1};
    QTest::newRow("too near on both axes") << QPoint(134, 134) << 0 << false << Points{s1};
    QTest::newRow("35 apart on x") << QPoint(135, 100) << 0 << true
                                   << Points{s1, QPoint(135, 100)};
    QTest::newRow("35 apart on y, left") << QPoint(100, 65) << 0 << true
                                         << Points{s1, QPoint(100, 65)};
    QTest::newRow("far away") << QPoint(700, 500) << 0 << true << Points{s1, QPoint(700, 500)};
}

void TestEditorOperations::hitAndClearance()
{
    QFETCH(QPoint, at);
    QFETCH(int, hit);
    QFETCH(bool, clear);
    QFETCH(Points, stationsAfter);
    auto s = freshStore();
    EditorState st;
    press(*s, st, PlanButton::Left, QPoint(100, 100));
    QCOMPARE(stationsOf(*s, 1), Points{QPoint(100, 100)});

    // Both questions are asked before the press, since the press may add a station at this very
    // point. After adding at (135, 100), StationAt would answer 2 and IsClear false.
    QCOMPARE(StationAt(*s, at.x(), at.y()), hit);
    QCOMPARE(IsClear(*s, at.x(), at.y()), clear);
    const EditorView v = press(*s, st, PlanButton::Left, at);
    QCOMPARE(stationsOf(*s, 1), stationsAfter);
    QCOMPARE(st.PickedStation, hit);
    // Hit is also the expected pick, as there is only station 1. When nothing is hit its picture
    // is left alone instead of being set to normal.
    QCOMPARE(v.picture[1], hit ? EditorView::Chosen : EditorView::Keep);
    // Placement is asked for in every row, even where the press is ignored. The lines stay,
    // because no station has moved or gone.
    QVERIFY(v.place);
    QVERIFY(!v.erase);
    QVERIFY(!v.setCursor);
}

void TestEditorOperations::eleventhStationIsIgnored()
{
    auto s = freshStore();
    EditorState st;
    // A step of 40 is above the clearance of 35, so each press adds a station; x runs from 50 to
    // 50 + 40 * 9 = 410.
    for (int k = 0; k < 10; ++k)
        press(*s, st, PlanButton::Left, QPoint(50 + 40 * k, 50));
    QCOMPARE(s->StationCount[1], 10);
    const auto beforeCopy = std::make_unique<ExperimentStore>(*s);
    const ExperimentStore &before = *beforeCopy;
    // The point is 350 below the row and clear of all ten stations, so a full store is the only
    // reason left to refuse it.
    const EditorView v = press(*s, st, PlanButton::Left, QPoint(400, 400));
    QCOMPARE(s->StationCount[1], 10);
    QVERIFY(sameNetworks(*s, before));
    QCOMPARE(st.PickedStation, 0);
    QVERIFY(v.place);
}

// Removing a station has to drop its links and also renumber the links of the stations above it,
// as these move down one slot. In the chain 1-2-3-4 without station 2, the links (1, 2) and (2, 3)
// go, the old 3 and 4 become 2 and 3, and the old link (3, 4) is expected as (2, 3).
void TestEditorOperations::removal_data()
{
    QTest::addColumn<Points>("stations");
    QTest::addColumn<Points>("links");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Points>("stationsAfter");
    QTest::addColumn<Points>("linksAfter");
    const QPoint a(100, 100), b(200, 100), c(300, 100), d(400, 100);
    const Points chain{QPoint(1, 2), QPoint(2, 3), QPoint(3, 4)};
    QTest::newRow("second of a chain of four")
        << Points{a, b, c, d} << chain << QPoint(205, 95) << Points{a, c, d}
        << Points{QPoint(2, 3)};
    QTest::newRow("first") << Points{a, b, c, d} << chain << a << Points{b, c, d}
                           << Points{QPoint(1, 2), QPoint(2, 3)};
    QTest::newRow("last") << Points{a, b, c, d} << chain << d << Points{a, b, c}
                          << Points{QPoint(1, 2), QPoint(2, 3)};
    // Station 3 is linked to 1, 2 and 4. Only (1, 4) does not touch it, and that becomes (1, 3)
    // once station 4 has moved down.
    QTest::newRow("star centre") << Points{a, b, c, d}
                                 << Points{QPoint(1, 3), QPoint(1, 4), QPoint(2, 3),
                                           QPoint(3, 4)}
                                 << c << Points{a, b, d} << Points{QPoint(1, 3)};
    QTest::newRow("only station") << Points{a} << Points{} << a << Points{} << Points{};
    // The point lies 50 from both stations, outside either hit square, so a right press finds
    // nothing to remove.
    QTest::newRow("free space") << Points{a, b} << Points{QPoint(1, 2)} << QPoint(150, 100)
                                << Points{a, b} << Points{QPoint(1, 2)};
}

void TestEditorOperations::removal()
{
    QFETCH(Points, stations);
    QFETCH(Points, links);
    QFETCH(QPoint, at);
    QFETCH(Points, stationsAfter);
    QFETCH(Points, linksAfter);
    auto s = freshStore();
    EditorState st;
    setNetwork(*s, 1, stations, links);
    setNetwork(*s, 2, stations, links); // another experiment must not change
    const EditorView v = press(*s, st, PlanButton::Right, at);
    QCOMPARE(stationsOf(*s, 1), stationsAfter);
    QCOMPARE(linksOf(*s, 1), linksAfter);
    QCOMPARE(stationsOf(*s, 2), stations);
    QCOMPARE(linksOf(*s, 2), links);
    // Whether the row removes a station is read from the expected lists, so the table needs no
    // column for the view. A right press that hits nothing asks for neither wiping nor placing.
    const bool removed = stationsAfter.size() < stations.size();
    QCOMPARE(v.erase, removed);
    QCOMPARE(v.place, removed);
}

void TestEditorOperations::moves()
{
    // One continuous session: each press below relies on the pick and the positions left by the
    // one before, so the order matters.
    auto s = freshStore();
    EditorState st;
    const Points net{QPoint(100, 100), QPoint(200, 100), QPoint(300, 100), QPoint(400, 100),
                     QPoint(500, 100)};
    setNetwork(*s, 1, net, {QPoint(2, 3), QPoint(3, 4)});

    // Pick 2, then press on 5: 5 is picked, 2 back to normal.
    EditorView v = press(*s, st, PlanButton::Left, QPoint(200, 100));
    QCOMPARE(st.PickedStation, 2);
    v = press(*s, st, PlanButton::Left, QPoint(505, 105));
    QCOMPARE(st.PickedStation, 5);
    QCOMPARE(v.picture[5], EditorView::Chosen);
    QCOMPARE(v.picture[2], EditorView::Normal);
    // The picture change covers all ten slots, not just the five in use, so slot 10 is set to
    // normal as well.
    QCOMPARE(v.picture[10], EditorView::Normal);

    // Pick 3; a press less than 35 from its own place on both axes does nothing.
    press(*s, st, PlanButton::Left, QPoint(300, 100));
    // This point is 20 and 30 away from station 3: outside its hit square but within its own
    // clearance, and at least 80 from the others on x. The picked station's old place therefore
    // counts as occupied, and the pick stays for a later press.
    v = press(*s, st, PlanButton::Left, QPoint(320, 130));
    QCOMPARE(st.PickedStation, 3);
    QCOMPARE(stationsOf(*s, 1), net);
    QVERIFY(!v.erase);

    // A clear press moves it with its links; the lines are redrawn.
    v = press(*s, st, PlanButton::Left, QPoint(300, 300));
    QCOMPARE(st.PickedStation, 0);
    QCOMPARE(stationsOf(*s, 1), (Points{QPoint(100, 100), QPoint(200, 100), QPoint(300, 300),
                                        QPoint(400, 100), QPoint(500, 100)}));
    // Links are stored by station number, not by position, so a move leaves the matrix as it was;
    // only the drawn lines go out of date, hence the wipe.
    QCOMPARE(linksOf(*s, 1), (Points{QPoint(2, 3), QPoint(3, 4)}));
    QVERIFY(v.erase);
    QVERIFY(v.place);
    QCOMPARE(v.picture[3], EditorView::Normal);
    // Station 1 was not chosen, so the move does not mention it.
    QCOMPARE(v.picture[1], EditorView::Keep);

    // With no pick the next clear press adds again.
    press(*s, st, PlanButton::Left, QPoint(600, 400));
    QCOMPARE(s->StationCount[1], 6);
}

void TestEditorOperations::pickEndsWhenItsStationIsRenumbered()
{
    const Points net{QPoint(100, 100), QPoint(200, 100), QPoint(300, 100)};
    struct Case {
        int pick, remove, pickAfter;
    };
    // A pick is a slot number, and a removal shifts every higher number down. With 3 picked and 2
    // removed, the picked station becomes 2 and the pick is dropped, not carried along. With 2
    // picked and removed, it has no station left. With 1 picked, its number still means the same
    // station, so the pick stays.
    for (const Case c : {Case{3, 2, 0}, Case{2, 2, 0}, Case{1, 2, 1}}) {
        auto s = freshStore();
        EditorState st;
        setNetwork(*s, 1, net, {});
        press(*s, st, PlanButton::Left, net[c.pick - 1]);
        const EditorView v = press(*s, st, PlanButton::Right, net[c.remove - 1]);
        QCOMPARE(st.PickedStation, c.pickAfter);
        // An ended pick must also give the slot its normal picture back, or the screen would still
        // show it as chosen.
        QCOMPARE(v.picture[c.pick], c.pickAfter ? EditorView::Keep : EditorView::Normal);
        // A clear press now adds a station instead of moving a slot above the count.
        press(*s, st, PlanButton::Left, QPoint(600, 400));
        // Two stations are left after the removal. With no pick, the press adds a third, so the
        // count is 3 and slot 3 has x = 600. With station 1 still picked, the press moves it: the
        // count stays 2 and slot 3 stays cleared.
        QCOMPARE(s->StationCount[1], c.pickAfter ? 2 : 3);
        QCOMPARE(s->StationX[1][3], c.pickAfter ? 0 : 600);
        QCOMPARE(s->StationX[1][4], 0);
    }
}

// The first press on a station only starts a link and sets the cursor for its button. The button
// of the second press decides what happens: left adds, right removes, whichever button began. So
// "R1 L2" makes a link and "L1 R2" deletes one.
void TestEditorOperations::linkPresses_data()
{
    // Presses on stations 1..3 (0 = free space) with the button, 'L' or 'R'.
    QTest::addColumn<QString>("presses");
    QTest::addColumn<Points>("linksBefore");
    QTest::addColumn<Points>("linksAfter");
    QTest::addColumn<int>("cursorAfterFirst");
    QTest::addColumn<bool>("eraseAtEnd");
    QTest::newRow("left 1, left 1: no link") << "L1 L1" << Points{} << Points{} << int(crAdd)
                                            << false;
    QTest::newRow("left 1, left 2: link") << "L1 L2" << Points{} << Points{QPoint(1, 2)}
                                         << int(crAdd) << false;
    QTest::newRow("left 2, left 1: same link") << "L2 L1" << Points{} << Points{QPoint(1, 2)}
                                              << int(crAdd) << false;
    QTest::newRow("existing link stays") << "L1 L2" << Points{QPoint(1, 2)}
                                         << Points{QPoint(1, 2)} << int(crAdd) << false;
    QTest::newRow("left 1, right 2: removes") << "L1 R2" << Points{QPoint(1, 2), QPoint(2, 3)}
                                             << Points{QPoint(2, 3)} << int(crAdd) << true;
    QTest::newRow("right 1, left 2: adds") << "R1 L2" << Points{} << Points{QPoint(1, 2)}
                                          << int(crDel) << false;
    QTest::newRow("right 3, right 2: removes") << "R3 R2" << Points{QPoint(2, 3)} << Points{}
                                              << int(crDel) << true;
    // The wipe is expected although no link (1, 3) exists: it follows from the right button ending
    // the pair, not from a link having been deleted.
    QTest::newRow("right on a missing link") << "R1 R3" << Points{QPoint(1, 2)}
                                            << Points{QPoint(1, 2)} << int(crDel) << true;
    // The presses on free space in the middle leave the link started on 1 untouched, so L3 still
    // completes (1, 3). The first press hits nothing, so no cursor is asked for.
    QTest::newRow("free space neither starts nor cancels")
        << "L0 L1 L0 R0 L3" << Points{} << Points{QPoint(1, 3)} << int(crDefault) << false;
}

void TestEditorOperations::linkPresses()
{
    QFETCH(QString, presses);
    QFETCH(Points, linksBefore);
    QFETCH(Points, linksAfter);
    QFETCH(int, cursorAfterFirst);
    QFETCH(bool, eraseAtEnd);
    auto s = freshStore();
    s->EditorStationMode = false;
    EditorState st;
    const Points net{QPoint(100, 100), QPoint(200, 100), QPoint(300, 100)};
    setNetwork(*s, 1, net, linksBefore);
    const QStringList steps = presses.split(' ');
    EditorView v;
    for (int i = 0; i < steps.size(); ++i) {
        // A step is a button letter and a station number: "R3" is a right press on station 3, and
        // number 0 means free space.
        const PlanButton b = steps[i][0] == 'L' ? PlanButton::Left : PlanButton::Right;
        const int k = steps[i].mid(1).toInt();
        // The offset of 14 on both axes is the last whole pixel inside the hit square, so a
        // station must be found from near its edge too. (150, 300) is 200 below the row.
        v = press(*s, st, b, k ? net[k - 1] + QPoint(14, -14) : QPoint(150, 300));
        if (i == 0) {
            QCOMPARE(v.setCursor, k != 0);
            if (k) {
                QCOMPARE(int(v.cursor), cursorAfterFirst);
                QCOMPARE(s->PendingLinkStart, k);
                QCOMPARE(v.picture[k], EditorView::Chosen);
            } else {
                QCOMPARE(s->PendingLinkStart, 0);
            }
        }
    }
    // Every row ends with a press that closes the pair, even "L1 L1", which makes no link. So v,
    // the view of the last press, must bring back the default cursor and no start may remain.
    QCOMPARE(linksOf(*s, 1), linksAfter);
    QCOMPARE(s->PendingLinkStart, 0);
    QVERIFY(v.setCursor);
    QCOMPARE(v.cursor, crDefault);
    QCOMPARE(v.erase, eraseAtEnd);
    QVERIFY(v.place);
    QCOMPARE(stationsOf(*s, 1), net);
}

void TestEditorOperations::middleButtonDoesNothing()
{
    auto s = freshStore();
    EditorState st;
    for (bool stationMode : {true, false}) {
        // Both modes are tried on an empty plan, at a point where a left press in station mode
        // would add a station.
        s->EditorStationMode = stationMode;
        const EditorView v = press(*s, st, PlanButton::Middle, QPoint(100, 100));
        QCOMPARE(s->StationCount[1], 0);
        QVERIFY(!v.place && !v.erase && !v.setCursor);
    }
}

void TestEditorOperations::copy_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("src");
    QTest::addColumn<bool>("copied");
    QTest::newRow("2 into 1") << 1 << 2 << true;
    // An empty source is still a real copy: it has to clear the five stations and their links from
    // experiment 1.
    QTest::newRow("empty 3 into 1") << 1 << 3 << true;
    QTest::newRow("1 into 2") << 2 << 1 << true;
    QTest::newRow("itself") << 2 << 2 << false;
    QTest::newRow("no experiment 0") << 1 << 0 << false;
    QTest::newRow("no experiment 5") << 1 << 5 << false;
}

void TestEditorOperations::copy()
{
    QFETCH(int, current);
    QFETCH(int, src);
    QFETCH(bool, copied);
    auto s = freshStore();
    EditorState st;
    const Points five{QPoint(50, 50), QPoint(100, 50), QPoint(150, 50), QPoint(200, 50),
                      QPoint(250, 50)};
    const Points fiveLinks{QPoint(1, 5), QPoint(4, 5), QPoint(2, 3)};
    const Points three{QPoint(400, 300), QPoint(500, 300), QPoint(600, 400)};
    const Points threeLinks{QPoint(1, 2), QPoint(2, 3)};
    // The sizes differ on purpose of the rows. Copying 2 into 1 shrinks five stations to three, so
    // slots 4 and 5 must be zeroed and links such as (4, 5) must vanish; copying 1 into 2 grows
    // the target. Experiments 3 and 4 stay empty.
    setNetwork(*s, 1, five, fiveLinks);
    setNetwork(*s, 2, three, threeLinks);
    s->LinkLength[current][1][2] = 77; // derived data is not part of the network
    s->SeriesLength[current] = 3;
    s->CurrentExperiment = current;
    // Taken after the set-up and before the call, so expected values come from the source as it
    // was, even if the copy were to disturb it.
    const auto beforeCopy = std::make_unique<ExperimentStore>(*s);
    const ExperimentStore &before = *beforeCopy;

    const EditorView v = CopyExperimentFrom(*s, st, src);
    if (copied) {
        QCOMPARE(stationsOf(*s, current), stationsOf(before, src));
        QCOMPARE(linksOf(*s, current), linksOf(before, src));
        QVERIFY(v.erase);
    } else {
        QVERIFY(sameNetworks(*s, before));
    }
    // The source is among the experiments checked here, so a copy that altered or moved it would
    // fail.
    for (int e = 1; e <= 4; ++e) {
        if (e == current)
            continue;
        QCOMPARE(stationsOf(*s, e), stationsOf(before, e));
        QCOMPARE(linksOf(*s, e), linksOf(before, e));
    }
    QCOMPARE(s->LinkLength[current][1][2], 77);
    QCOMPARE(s->SeriesLength[current], 3);
}

void TestEditorOperations::copyEndsPickAndStartedLink()
{
    auto s = freshStore();
    EditorState st;
    setNetwork(*s, 1, {QPoint(50, 50), QPoint(100, 50), QPoint(150, 50), QPoint(200, 50)}, {});
    setNetwork(*s, 2, {QPoint(400, 300), QPoint(500, 300)}, {});

    // A link started on station 4 cannot be completed once 4 is gone.
    s->EditorStationMode = false;
    press(*s, st, PlanButton::Left, QPoint(200, 50));
    QCOMPARE(s->PendingLinkStart, 4);
    EditorView v = CopyExperimentFrom(*s, st, 2);
    QCOMPARE(s->PendingLinkStart, 0);
    QVERIFY(v.setCursor);
    QCOMPARE(v.cursor, crDefault);
    // Slot 4 has no station any more, yet its picture must still be reset.
    QCOMPARE(v.picture[4], EditorView::Normal);
    press(*s, st, PlanButton::Left, QPoint(400, 300));
    QCOMPARE(s->PendingLinkStart, 1); // a new start, not a link to slot 4
    QCOMPARE(linksOf(*s, 1), Points{});

    // A pick ends as well.
    s->EditorStationMode = true;
    // The mode is set directly here, not through EnterStationMode, so the link started by the
    // press above has to be cleared by hand.
    s->PendingLinkStart = 0;
    setNetwork(*s, 3, {QPoint(50, 50)}, {});
    press(*s, st, PlanButton::Left, QPoint(500, 300));
    QCOMPARE(st.PickedStation, 2);
    v = CopyExperimentFrom(*s, st, 3);
    QCOMPARE(st.PickedStation, 0);
    QCOMPARE(v.picture[2], EditorView::Normal);
    // With the pick gone this adds station 2. A pick still standing at 2 would point above the new
    // count of 1.
    press(*s, st, PlanButton::Left, QPoint(600, 400));
    QCOMPARE(stationsOf(*s, 1), (Points{QPoint(50, 50), QPoint(600, 400)}));

    // Copying from itself keeps both.
    press(*s, st, PlanButton::Left, QPoint(50, 50));
    v = CopyExperimentFrom(*s, st, 1);
    // Copying an experiment onto itself renumbers nothing, so the pick still means the same
    // station.
    QCOMPARE(st.PickedStation, 1);
    QCOMPARE(v.picture[1], EditorView::Keep);
}

void TestEditorOperations::experimentNames()
{
    QCOMPARE(ExperimentFromText(QStringLiteral("Опыт N1")), 1);
    QCOMPARE(ExperimentFromText(QStringLiteral("Опыт N4")), 4);
    // The whole text has to match: a number past 4, a trailing space or a null string gives 0.
    QCOMPARE(ExperimentFromText(QStringLiteral("Опыт N5")), 0);
    QCOMPARE(ExperimentFromText(QStringLiteral("Опыт N1 ")), 0);
    QCOMPARE(ExperimentFromText(QString()), 0);
}

// Supplies main without a GUI application, so the test needs no display. The moc file is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestEditorOperations)
#include "tst_operations.moc"
