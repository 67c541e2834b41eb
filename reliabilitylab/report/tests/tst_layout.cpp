// The report's pages as a teacher leafs through them: reports of one point up
// to four experiments of five points read back from the PDF, no page but the
// last holding a mere tail, no point's rows split over two pages; long words
// of the student's name kept whole; the link numbers of the plan clear of
// each other and of the stations.
#include "common/report/reportcanvas.h"
#include "common/report/reportfile.h"
#include "report/labreport.h"
#include "reportfixture.h"

#include <QtTest>

using namespace reliabilitylab;

// Builds experiment plans in an ExperimentStore and checks two outcomes: the text of PDFs drawn
// from calculated series, and the rectangles PlanLabelBoxes returns. For the PDF tests ringPlan
// draws and selects an experiment, calculate adds points to it, and write turns the store and its
// statistics into a file under m_dir that PdfText reads back. Each test makes its own store, so
// the tests share only that folder, which initTestCase checks first. Qt Test takes the cases of a
// table-driven test from the slot of the same name ending in _data.
class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pageBreaks_data();
    void pageBreaks();
    void longWordsKeptWhole();
    void linkNumbersClear_data();
    void linkNumbersClear();

private:
    QString write(const QString &name, const ReportInput &in);
    // Removed with its contents when the test object goes, unless initTestCase has switched that
    // off.
    QTemporaryDir m_dir;
};

namespace {

// A ring of n stations on an ellipse with a chord from station 1 to the
// middle one.
void ringPlan(ExperimentStore &s, int e, int n)
{
    QList<Station> stations;
    QList<QPair<int, int>> links;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * M_PI * k / n;
        stations.append({int(395 + 300 * std::cos(a)), int(260 + 200 * std::sin(a))});
        // The modulo closes the ring: with n = 5, k = 4 gives the link 5–1.
        links.append({k + 1, (k + 1) % n + 1});
    }
    // n = 4 gives the chord 1–3. At least four stations are needed: with three the chord would be
    // 1–2, already a side of the ring.
    links.append({1, n / 2 + 1});
    drawPlan(s, e, stations, links);
}

// K of point p of experiment e: two decimals, distinct over the report.
QString kDigits(int e, int p)
{
    // The tens tell the point and the last digit the experiment: e = 4, p = 4 gives 94, K = 0,94.
    // p must not pass 4, since p = 5 would give three digits, which calculate divides by 1000.
    return QString::number(50 + 10 * p + e);
}

} // namespace

void TestLayout::initTestCase()
{
    QVERIFY(m_dir.isValid());
    if (qEnvironmentVariableIsSet("LAB_KEEP_REPORT"))
        m_dir.setAutoRemove(false);
}

// Returns the path of the finished PDF, or an empty string when writePdf fails; callers test for
// that before reading.
QString TestLayout::write(const QString &name, const ReportInput &in)
{
    const QString path = m_dir.filePath(name);
    if (!LabReport::writePdf(path, [&](LabReport::Canvas &c) { DrawLabReport(c, in); }, LabReportTitle()))
        return QString();
    return path;
}

// The rank sets how many result rows a point prints, so 4 x 5 at rank 4 puts 80 rows on the pages.
void TestLayout::pageBreaks_data()
{
    QTest::addColumn<int>("experiments");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("rank");
    QTest::newRow("1 x 1") << 1 << 1 << 2;
    QTest::newRow("1 x 5") << 1 << 5 << 3;
    QTest::newRow("2 x 3") << 2 << 3 << 3;
    QTest::newRow("3 x 2") << 3 << 2 << 4;
    QTest::newRow("3 x 5") << 3 << 5 << 4;
    QTest::newRow("4 x 1") << 4 << 1 << 3;
    QTest::newRow("4 x 4") << 4 << 4 << 2;
    QTest::newRow("4 x 5") << 4 << 5 << 4;
}

void TestLayout::pageBreaks()
{
    QFETCH(int, experiments);
    QFETCH(int, points);
    QFETCH(int, rank);
    auto store = std::make_unique<ExperimentStore>();
    store->initialiseForWorkWindow();
    SeriesStatistics stats;
    for (int e = 1; e <= experiments; ++e) {
        // Has to precede calculate, which works on the experiment selected here. The plans grow
        // with e: 5 stations for experiment 1, or 6 at rank 4.
        ringPlan(*store, e, 4 + e + (rank > 3 ? 1 : 0));
        for (int p = 0; p < points; ++p)
            calculate(*store, stats, kDigits(e, p), 30, rank, quint64(100 * e + p));
    }
    const QString pdf = write(QStringLiteral("breaks_%1_%2.pdf").arg(experiments).arg(points), reportInput(*store, stats));
    QVERIFY(!pdf.isEmpty());
    const QList<QStringList> pages = PdfText::pages(pdf);
    QVERIFY2(pages.size() >= 2, "pdftotext (poppler-utils) gave no pages");

    for (int n = 0; n + 1 < pages.size(); ++n)
        QVERIFY2(pages[n].size() >= 5, qPrintable(QStringLiteral("page %1 of %2 holds only: ").arg(n + 1).arg(pages.size())
                                                  + pages[n].join(QStringLiteral(" | "))));
    // every result row of a point (K, rank step, …) on the page of its first row
    for (int e = 1; e <= experiments; ++e)
        for (int p = 0; p < points; ++p) {
            // The same number formatted the same way as in calculate, so that it matches the
            // table's first column.
            const QString k = NumberFormat::real(kDigits(e, p).toInt() / 100.0);
            QList<int> onPage;
            for (int s = 1; s <= rank; ++s) {
                // The closing space ends the step number, so step 1 cannot match a longer number
                // that begins with 1.
                const QString start = k + QLatin1Char(' ') + QString::number(s) + QLatin1Char(' ');
                for (int n = 0; n < pages.size(); ++n)
                    for (const QString &line : pages[n])
                        if (line.startsWith(start))
                            onPage << n + 1;
            }
            // A missing row or one found twice changes the count. Passing this also means the list
            // is not empty when first() is called below.
            QVERIFY2(onPage.size() == rank, qPrintable(QStringLiteral("K = %1: rows found on pages %2").arg(k).arg(
                                                 [&] {
                                                     QStringList t;
                                                     for (int n : onPage)
                                                         t << QString::number(n);
                                                     return t.join(',');
                                                 }())));
            QVERIFY2(std::all_of(onPage.begin(), onPage.end(), [&](int n) { return n == onPage.first(); }),
                     qPrintable(QStringLiteral("the rows of K = %1 split over pages").arg(k)));
        }
    // the conclusions close the report
    QVERIFY(pages.last().join(' ').contains(QStringLiteral("Выводы")));
}

void TestLayout::longWordsKeptWhole()
{
    auto store = std::make_unique<ExperimentStore>();
    store->initialiseForWorkWindow();
    SeriesStatistics stats;
    ringPlan(*store, 1, 4);
    calculate(*store, stats, QStringLiteral("9"), 20, 2, 7);
    ReportInput in = reportInput(*store, stats);
    in.surname = QStringLiteral("Константинопольскийвеликомученикрождественскийсвятославовичодиннадцатый");
    in.group = QStringLiteral("ИКТ-21-ОЧНО-ЗАОЧНАЯ-ФОРМА-ОБУЧЕНИЯ-ДВЕ-ТЫСЯЧИ-ДВАДЦАТЬ-ШЕСТОГО-ГОДА");
    const QString pdf = write(QStringLiteral("long.pdf"), in);
    QVERIFY(!pdf.isEmpty());
    // Joining without a separator and dropping spaces puts a word broken over lines together
    // again, so a break is accepted, but a lost letter or an added hyphen is not.
    QString all = PdfText::lines(pdf).join(QString());
    all.remove(QLatin1Char(' '));
    QVERIFY2(all.contains(in.surname), qPrintable(all.left(600)));
    QVERIFY2(all.contains(in.group), qPrintable(all.left(600)));
}

// QPoint serves twice: as coordinates in the first column and as a pair of station numbers,
// counted from 1, in the second.
void TestLayout::linkNumbersClear_data()
{
    QTest::addColumn<QList<QPoint>>("stations");
    QTest::addColumn<QList<QPoint>>("links");
    // links 1–4 and 2–5 cross at their middles
    QTest::newRow("crossing") << QList<QPoint>{{100, 100}, {500, 100}, {300, 480}, {500, 400}, {100, 400}}
                              << QList<QPoint>{{1, 4}, {2, 5}, {1, 2}, {3, 4}, {3, 5}};
    QTest::newRow("star") << QList<QPoint>{{395, 260}, {100, 100}, {690, 100}, {100, 420}, {690, 420}, {395, 60}}
                          << QList<QPoint>{{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 3}, {4, 5}};
    // a middle on top of a station: 1–3 runs through station 2
    QTest::newRow("through a station") << QList<QPoint>{{100, 260}, {395, 260}, {690, 260}, {395, 60}}
                                       << QList<QPoint>{{1, 3}, {1, 2}, {2, 3}, {2, 4}, {1, 4}};
    QList<QPoint> five{{395, 60}, {680, 220}, {570, 470}, {220, 470}, {110, 220}};
    QList<QPoint> all;
    for (int i = 1; i <= 5; ++i)
        for (int j = i + 1; j <= 5; ++j)
            all << QPoint(i, j);
    QTest::newRow("five, all joined") << five << all;
    // Fifteen links among stations lying within 100 by 270 px leave little room for the numbers.
    QList<QPoint> tight{{300, 200}, {400, 200}, {350, 290}, {300, 380}, {400, 380}, {350, 110}};
    QList<QPoint> tightAll;
    for (int i = 1; i <= 6; ++i)
        for (int j = i + 1; j <= 6; ++j)
            tightAll << QPoint(i, j);
    QTest::newRow("six close, all joined") << tight << tightAll;
}

void TestLayout::linkNumbersClear()
{
    QFETCH(QList<QPoint>, stations);
    QFETCH(QList<QPoint>, links);
    auto store = std::make_unique<ExperimentStore>();
    store->initialiseForWorkWindow();
    QList<Station> st;
    for (const QPoint &s : stations)
        st.append({s.x(), s.y()});
    QList<QPair<int, int>> li;
    for (const QPoint &l : links)
        li.append({l.x(), l.y()});
    drawPlan(*store, 1, st, li);
    const QList<QRectF> boxes = PlanLabelBoxes(*store, 1);
    // The loops below visit only the boxes returned, so a link without a label would otherwise go
    // unnoticed.
    QCOMPARE(boxes.size(), links.size());
    const QRectF area(0, 0, Limits::PlanWidth, Limits::PlanHeight);
    for (int a = 0; a < boxes.size(); ++a) {
        QVERIFY2(area.contains(boxes[a]), qPrintable(QStringLiteral("label %1 outside the plan").arg(a + 1)));
        // Starting at a + 1 compares each pair once. Boxes that merely share an edge do not count
        // as intersecting.
        for (int b = a + 1; b < boxes.size(); ++b)
            QVERIFY2(!boxes[a].intersects(boxes[b]),
                     qPrintable(QStringLiteral("labels %1 and %2 overlap").arg(a + 1).arg(b + 1)));
        for (int k = 0; k < stations.size(); ++k) {
            const QPointF c = stations[k];
            // The point of the box nearest to the station's centre. For a centre at (100, 100) and
            // a box spanning x 110–130, y 90–105 it is (110, 100), 10 px away; a centre inside the
            // box gives distance 0 and fails.
            const QPointF near(std::clamp(c.x(), boxes[a].left(), boxes[a].right()),
                               std::clamp(c.y(), boxes[a].top(), boxes[a].bottom()));
            QVERIFY2(QLineF(c, near).length() > PlanStationRadius,
                     qPrintable(QStringLiteral("label %1 covers station %2").arg(a + 1).arg(k + 1)));
        }
    }
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
