// Link lengths, availabilities and the grids of the network's matrices.
#include "calcfixture.h"

#include <QLocale>

using namespace reliabilitylab;

class TestDerivation : public QObject {
    Q_OBJECT
private slots:
    // The expected texts use a decimal comma; QLocale::setDefault has to run before a grid formats
    // a number, and Qt Test calls initTestCase before the first test.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("ru_RU"))); }
    void linkLengths_data();
    void linkLengths();
    void availabilities_data();
    void availabilities();
    void matrixGrids();
    void combinedLinkGrid();
    void emptyExperiment();
    void cellLooks_data();
    void cellLooks();
};

void TestDerivation::linkLengths_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("adjacency"); // 2 both ways, 1 only 1→2, 0 none
    QTest::addColumn<int>("length");
    // 500 px × 0.127 km = 63.5 km: rounding would give 64, so this row shows that the fraction is
    // dropped.
    QTest::newRow("500 px truncates 63.5") << 500 << 0 << 2 << 63;
    QTest::newRow("100 px") << 0 << 100 << 2 << 12;
    QTest::newRow("3-4-5 triangle") << 300 << -400 << 2 << 63;
    // 7 px are 0.889 km and 8 px 1.016 km, so a joined pair can have length 0. That is a link,
    // unlike -1.
    QTest::newRow("7 px is length 0") << 7 << 0 << 2 << 0;
    QTest::newRow("8 px") << 8 << 0 << 2 << 1;
    QTest::newRow("across the plan") << 789 << 520 << 2 << 120;
    QTest::newRow("not joined") << 100 << 0 << 0 << -1;
    QTest::newRow("joined one way only") << 100 << 0 << 1 << -1;
}

void TestDerivation::linkLengths()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, adjacency);
    QFETCH(int, length);
    auto s = freshStore();
    // Experiment 2 is used so that a write to experiment 1 by mistake would show up in the last
    // check.
    s->CurrentExperiment = 2;
    const int e = 2;
    // 77 marks cells that ComputeLinkLengths leaves alone; it also proves that each -1 below was
    // written and was not there already.
    for (auto &row : s->LinkLength[e])
        for (int &v : row)
            v = 77;
    addStation(*s, 1, 450);
    addStation(*s, 1 + dx, 450 + dy);
    if (adjacency >= 1)
        s->Adjacency[e][1][2] = 1;
    if (adjacency == 2)
        s->Adjacency[e][2][1] = 1;
    // A station beyond the count: neither read nor written.
    s->StationX[e][3] = 5;
    s->StationY[e][3] = 5;
    s->Adjacency[e][1][3] = s->Adjacency[e][3][1] = 1;

    ComputeLinkLengths(*s);
    QCOMPARE(s->LinkLength[e][1][2], length);
    QCOMPARE(s->LinkLength[e][2][1], length);
    QCOMPARE(s->LinkLength[e][1][1], -1);
    QCOMPARE(s->LinkLength[e][2][2], -1);
    QCOMPARE(s->LinkLength[e][1][3], 77);
    QCOMPARE(s->LinkLength[e][3][1], 77);
    QCOMPARE(s->LinkLength[1][1][2], 0); // other experiments untouched
}

void TestDerivation::availabilities_data()
{
    QTest::addColumn<double>("k");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("hundredths"); // expected availability × 100; -100 for no link
    QTest::addColumn<QString>("text");
    // The rule is K^(length/100), rounded to hundredths: 0.9^0.63 = 0.9358 gives 0.94.
    QTest::newRow("0.9, 63 km") << 0.9 << 63 << 94 << "0,94";
    QTest::newRow("0.95, 12 km") << 0.95 << 12 << 99 << "0,99";
    QTest::newRow("0.5, 200 km") << 0.5 << 200 << 25 << "0,25";
    QTest::newRow("length 0") << 0.3 << 0 << 100 << "1";
    QTest::newRow("0.99999 rounds to 1") << 0.99999 << 119 << 100 << "1";
    QTest::newRow("0.1, 120 km") << 0.1 << 120 << 6 << "0,06";
    // K^1 = K here, and K/0.01 lies just off a half: only the quotient
    // with a 64-bit significand lands on the right side.
    QTest::newRow("0.025 just above the half") << 0.025 << 100 << 3 << "0,03";
    // Here double would give exactly 37.5, and a tie to even 38.
    QTest::newRow("0.375 just below the half") << 0.375 << 100 << 37 << "0,37";
    QTest::newRow("0.045 just above the half") << 0.045 << 100 << 5 << "0,05";
    QTest::newRow("no link") << 0.9 << -1 << -100 << "-1";
}

void TestDerivation::availabilities()
{
    QFETCH(double, k);
    QFETCH(int, length);
    QFETCH(int, hundredths);
    QFETCH(QString, text);
    auto s = freshStore();
    const int e = 1;
    s->StationCount[e] = 2;
    // The lengths are set by hand, without ComputeLinkLengths, so a row can try any length. The
    // diagonal needs its -1, or it would count as a link of length 0.
    s->LinkLength[e][1][1] = s->LinkLength[e][2][2] = -1;
    s->LinkLength[e][1][2] = s->LinkLength[e][2][1] = length;
    s->AvailabilityPer100Km = k;
    ComputeLinkAvailabilities(*s);
    const double expected = hundredths == -100 ? -1.0 : double(hundredths) * 0.01;
    QCOMPARE(s->LinkAvailability[e][1][2], expected);
    QCOMPARE(s->LinkAvailability[e][2][1], expected);
    QCOMPARE(s->LinkAvailability[e][1][1], -1.0);
    PlainGrid grid;
    FillAvailabilityGrid(*s, grid);
    QCOMPARE(grid.cell(1, 2), text);
    // LinkAvailabilityFor gets a length, not the no-link mark, so the row without a link passes 0
    // and expects K^0 = 1.
    QCOMPARE(LinkAvailabilityFor(k, length < 0 ? 0 : length), length < 0 ? 1.0 : expected);
}

// 1–2 joined 100 px apart (12 km), 3–4 joined 5 px apart (0 km).
static void fourStations(ExperimentStore &s)
{
    addStation(s, 100, 100);
    addStation(s, 200, 100);
    addStation(s, 400, 300);
    addStation(s, 405, 300);
    joinStations(s, 1, 2);
    joinStations(s, 3, 4);
    s.AvailabilityPer100Km = 0.95;
    // Needs stations, joins and K in place; the second call reads the lengths of the first. The
    // result is availability 0.99 for 1–2 (0.95^0.12 = 0.9939) and 1 for 3–4.
    ComputeLinkLengths(s);
    ComputeLinkAvailabilities(s);
}

// Fills headers and body with x, so that a test can tell a cell left alone (x) from one cleared
// (empty) or written.
static void scribble(PlainGrid &grid)
{
    for (int c = 0; c <= 10; ++c)
        for (int r = 0; r <= 10; ++r)
            grid.setCell(c, r, QStringLiteral("x"));
}

void TestDerivation::matrixGrids()
{
    auto s = freshStore();
    fourStations(*s);
    PlainGrid adjacency, lengths, availability;
    scribble(adjacency);
    scribble(lengths);
    scribble(availability);
    FillAdjacencyGrid(*s, adjacency);
    FillLengthGrid(*s, lengths);
    FillAvailabilityGrid(*s, availability);

    // Adjacency: headers only up to n, the rest of the headers keep their texts.
    QCOMPARE(adjacency.cell(4, 0), QStringLiteral("4"));
    QCOMPARE(adjacency.cell(0, 4), QStringLiteral("4"));
    QCOMPARE(adjacency.cell(5, 0), QStringLiteral("x"));
    QCOMPARE(adjacency.cell(0, 0), QStringLiteral("x"));
    QCOMPARE(adjacency.cell(2, 1), QStringLiteral("1"));
    QCOMPARE(adjacency.cell(3, 1), QStringLiteral("0"));
    // Body cells beyond n are cleared even where the headers keep their old text.
    QCOMPARE(adjacency.cell(5, 5), QString());
    QCOMPARE(adjacency.cell(10, 10), QString());

    // Lengths: the corner and all ten headers.
    QCOMPARE(lengths.cell(0, 0), QStringLiteral("АТС"));
    QCOMPARE(lengths.cell(10, 0), QStringLiteral("10"));
    QCOMPARE(lengths.cell(0, 10), QStringLiteral("10"));
    QCOMPARE(lengths.cell(1, 2), QStringLiteral("12"));
    // Stations 3 and 4 are joined at 0 km, which must not read as the -1 of an unjoined pair.
    QCOMPARE(lengths.cell(4, 3), QStringLiteral("0"));
    QCOMPARE(lengths.cell(1, 3), QStringLiteral("-1"));
    QCOMPARE(lengths.cell(2, 2), QStringLiteral("-1"));
    QCOMPARE(lengths.cell(5, 1), QString());

    // Availabilities in the locale's format.
    QCOMPARE(availability.cell(0, 0), QStringLiteral("x"));
    // Unlike the lengths, this grid leaves the corner and the headers beyond n alone.
    QCOMPARE(availability.cell(5, 0), QStringLiteral("x"));
    QCOMPARE(availability.cell(1, 2), QStringLiteral("0,99"));
    QCOMPARE(availability.cell(3, 4), QStringLiteral("1"));
    QCOMPARE(availability.cell(2, 3), QStringLiteral("-1"));
    QCOMPARE(availability.cell(6, 6), QString());
}

void TestDerivation::combinedLinkGrid()
{
    auto s = freshStore();
    fourStations(*s);
    PlainGrid grid;
    scribble(grid);
    FillLinkGrid(*s, grid);
    QCOMPARE(grid.cell(0, 0), QStringLiteral("АТС"));
    QCOMPARE(grid.cell(7, 0), QStringLiteral("7"));
    QCOMPARE(grid.cell(0, 10), QStringLiteral("10"));
    // Lengths below the diagonal (column < row)...
    QCOMPARE(grid.cell(1, 2), QStringLiteral("   12"));
    QCOMPARE(grid.cell(3, 4), QStringLiteral("   0"));
    QCOMPARE(grid.cell(1, 3), QStringLiteral("   ---"));
    // ...availabilities above it.
    QCOMPARE(grid.cell(2, 1), QStringLiteral("0,99"));
    QCOMPARE(grid.cell(4, 3), QStringLiteral("1"));
    // A pair without a link shows the same dashes in both halves, not the stored -1.
    QCOMPARE(grid.cell(3, 1), QStringLiteral("   ---"));
    // The diagonal holds the availability's text, never shown.
    QCOMPARE(grid.cell(2, 2), QStringLiteral("   ---"));
    QCOMPARE(grid.cell(5, 5), QString());
    QCOMPARE(grid.cell(1, 5), QString());
}

void TestDerivation::emptyExperiment()
{
    auto s = freshStore();
    // With no stations both calculations have nothing to go through, so these old values must
    // survive.
    s->LinkLength[1][1][2] = 40;
    s->LinkAvailability[1][1][2] = 0.5;
    s->AvailabilityPer100Km = 0.9;
    ComputeLinkLengths(*s);
    ComputeLinkAvailabilities(*s);
    QCOMPARE(s->LinkLength[1][1][2], 40);
    QCOMPARE(s->LinkAvailability[1][1][2], 0.5);

    PlainGrid adjacency, availability, link;
    scribble(adjacency);
    scribble(availability);
    scribble(link);
    FillAdjacencyGrid(*s, adjacency);
    FillAvailabilityGrid(*s, availability);
    FillLinkGrid(*s, link);
    // With n = 0 the adjacency and availability grids keep their old headers, while the link grid
    // still writes its own; the body is cleared in all three.
    QCOMPARE(adjacency.cell(1, 0), QStringLiteral("x"));
    QCOMPARE(adjacency.cell(1, 1), QString());
    QCOMPARE(availability.cell(0, 1), QStringLiteral("x"));
    QCOMPARE(availability.cell(2, 1), QString());
    QCOMPARE(link.cell(1, 0), QStringLiteral("1"));
    QCOMPARE(link.cell(2, 1), QString());
}

void TestDerivation::cellLooks_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<uint>("background");
    QTest::addColumn<bool>("text");
    // Column and row are equal here too, so the header case has to win over the diagonal one.
    QTest::newRow("corner") << 0 << 0 << 0x9BFFC8u << true;
    QTest::newRow("column header") << 3 << 0 << 0x9BFFC8u << true;
    QTest::newRow("row header") << 0 << 3 << 0x9BFFC8u << true;
    // (3, 1) and (1, 3) hold the same pair: a column above the row number means availability, one
    // below it length.
    QTest::newRow("availability") << 3 << 1 << 0x51FFFFu << true;
    QTest::newRow("length") << 1 << 3 << 0x62FF62u << true;
    QTest::newRow("last availability") << 10 << 9 << 0x51FFFFu << true;
    QTest::newRow("diagonal") << 4 << 4 << 0x808080u << false;
}

void TestDerivation::cellLooks()
{
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(uint, background);
    QFETCH(bool, text);
    const LinkCellLook look = LinkGridCellLook(column, row);
    QCOMPARE(uint(look.background), background);
    QCOMPARE(look.drawText, text);
}

QTEST_GUILESS_MAIN(TestDerivation)
#include "tst_derivation.moc"
