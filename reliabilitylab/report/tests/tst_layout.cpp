// The report's pages as a teacher leafs through them: reports of one point up
// to four experiments of five points read back from the PDF, no page but the
// last holding a mere tail, no point's rows split over two pages; long words
// of the student's name kept whole; the link numbers of the plan clear of
// each other and of the stations.
#include "common/report/reportcanvas.h"
#include "common/report/reportfile.h"
#include "report/labreport.h"
#include "reportfixture.h"

#include <QRegularExpression>
#include <QtTest>

using namespace reliabilitylab;

// Most tests follow one path: fill a fresh store, calculate with fixed seeds, write the PDF
// through write() and check the text or word boxes read back from it. linkNumbersClear stops
// earlier and checks the label geometry directly. Qt Test runs each function once per row of the
// _data function of the same name. The tests share only the temporary folder, so their PDF names
// must differ.
class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pageBreaks_data();
    void pageBreaks();
    void longWordsKeptWhole();
    void linkNumbersClear_data();
    void linkNumbersClear();
    void planReadable_data();
    void planReadable();
    void documentConventions();

private:
    // Returns the path of the finished PDF, or an empty string when writing failed; callers check
    // for that before reading.
    QString write(const QString &name, const ReportInput &in);
    QTemporaryDir m_dir;
};

namespace {

// A ring of n stations on an ellipse with a chord from station 1 to the
// middle one.
void ringPlan(ExperimentStore &s, int e, int n)
{
    // Link k joins station k to the next one, and the modulo closes the ring: for n = 5 the last
    // link is 5–1. The chord runs from 1 to n / 2 + 1, here station 3. It needs n of at least 4;
    // with 3 stations it would repeat the link 1–2.
    QList<Station> stations;
    QList<QPair<int, int>> links;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * M_PI * k / n;
        stations.append({int(395 + 300 * std::cos(a)), int(260 + 200 * std::sin(a))});
        links.append({k + 1, (k + 1) % n + 1});
    }
    links.append({1, n / 2 + 1});
    drawPlan(s, e, stations, links);
}

// K of point p of experiment e: two decimals, distinct over the report.
QString kDigits(int e, int p)
{
    // Experiment 1 gives 51, 61 and so on, experiment 4 ends at 94 with its fifth point. The
    // values stay distinct while e is below 10. They must keep two digits, because calculate()
    // divides by a power of ten taken from the length and pageBreaks() divides by 100.
    return QString::number(50 + 10 * p + e);
}

} // namespace

void TestLayout::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The folder and its PDFs vanish with the test object; setting this variable keeps them for a
    // look at the pages.
    if (qEnvironmentVariableIsSet("LAB_KEEP_REPORT"))
        m_dir.setAutoRemove(false);
}

QString TestLayout::write(const QString &name, const ReportInput &in)
{
    const QString path = m_dir.filePath(name);
    if (!LabReport::writePdf(path, [&](LabReport::Canvas &c) { DrawLabReport(c, in); }, LabReportTitle()))
        return QString();
    return path;
}

// The names read experiments x points. Each pair occurs once, which also keeps the PDF names
// apart, as the rank is not part of them.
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
        // Plans grow with the experiment, and by one station more at rank 4, so the tables differ
        // in length: 5 stations for experiment 1 at rank 3, 9 for experiment 4 at rank 4.
        ringPlan(*store, e, 4 + e + (rank > 3 ? 1 : 0));
        for (int p = 0; p < points; ++p)
            calculate(*store, stats, kDigits(e, p), 30, rank, quint64(100 * e + p));
    }
    const QString pdf = write(QStringLiteral("breaks_%1_%2.pdf").arg(experiments).arg(points), reportInput(*store, stats));
    QVERIFY(!pdf.isEmpty());
    const QList<QStringList> pages = PdfText::pages(pdf);
    // An empty list is what a missing pdftotext leads to, so this check also keeps pages.last()
    // below valid.
    QVERIFY2(pages.size() >= 2, "pdftotext (poppler-utils) gave no pages");

    // The last page is exempt, since a report may end anywhere on it. Every other page needs at
    // least 5 lines of text.
    for (int n = 0; n + 1 < pages.size(); ++n)
        QVERIFY2(pages[n].size() >= 5, qPrintable(QStringLiteral("page %1 of %2 holds only: ").arg(n + 1).arg(pages.size())
                                                  + pages[n].join(QStringLiteral(" | "))));
    // every result row of a point (K, rank step, …) on the page of its first row
    for (int e = 1; e <= experiments; ++e)
        for (int p = 0; p < points; ++p) {
            // K is formatted by the same function as in the fixture, so the search text follows
            // the number format. All points run 30 trials, so the results table has no N column
            // and the rank step directly follows K; differing trials would break this search.
            const QString k = NumberFormat::real(kDigits(e, p).toInt() / 100.0);
            QList<int> onPage;
            for (int s = 1; s <= rank; ++s) {
                // The space after the step keeps step 1 from matching a row of step 10.
                const QString start = k + QLatin1Char(' ') + QString::number(s) + QLatin1Char(' ');
                for (int n = 0; n < pages.size(); ++n)
                    for (const QString &line : pages[n])
                        if (line.startsWith(start))
                            onPage << n + 1;
            }
            // One hit per rank step is expected. This runs before the page comparison, so missing
            // rows are reported as such, and onPage.first() is reached only with a filled list.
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
    // Lines are joined with nothing between them and spaces are removed, so a word laid out over
    // several lines is still found. A lost letter or an added hyphen makes the search fail.
    QString all = PdfText::lines(pdf).join(QString());
    all.remove(QLatin1Char(' '));
    QVERIFY2(all.contains(in.surname), qPrintable(all.left(600)));
    QVERIFY2(all.contains(in.group), qPrintable(all.left(600)));
}

void TestLayout::linkNumbersClear_data()
{
    // QPoint serves as a plain pair of integers: coordinates in the first column, two station
    // numbers counted from 1 in the second. In "crossing" both middles fall on (300, 250), so two
    // labels want the same place; in "through a station" the middle of 1–3 is (395, 260), exactly
    // station 2.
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
    // With i < j each pair appears once: 10 links for five stations, and 15 for the six below.
    for (int i = 1; i <= 5; ++i)
        for (int j = i + 1; j <= 5; ++j)
            all << QPoint(i, j);
    QTest::newRow("five, all joined") << five << all;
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
    QList<QRectF> boxes;
    // The scale is that of the printed page, so the boxes are those the report would use, yet they
    // are given in plan units. That is why the area and the station centres below need no
    // conversion.
    for (const PlanLabel &label : PlanLabels(*store, 1, PlanScale(kPrintedWidth)))
        boxes << label.box;
    QCOMPARE(boxes.size(), links.size());
    const QRectF area(0, 0, Limits::PlanWidth, Limits::PlanHeight);
    for (int a = 0; a < boxes.size(); ++a) {
        QVERIFY2(area.contains(boxes[a]), qPrintable(QStringLiteral("label %1 outside the plan").arg(a + 1)));
        // QRectF::intersects is false for boxes that merely share an edge, so touching labels
        // pass.
        for (int b = a + 1; b < boxes.size(); ++b)
            QVERIFY2(!boxes[a].intersects(boxes[b]),
                     qPrintable(QStringLiteral("labels %1 and %2 overlap").arg(a + 1).arg(b + 1)));
        for (int k = 0; k < stations.size(); ++k) {
            const QPointF c = stations[k];
            // Clamping the centre to the box gives the box's point nearest to the station. For a
            // box from 10 to 30 across and 10 to 20 down, a station at (40, 15) gives (30, 15), a
            // distance of 10. A centre inside the box gives 0 and fails.
            const QPointF near(std::clamp(c.x(), boxes[a].left(), boxes[a].right()),
                               std::clamp(c.y(), boxes[a].top(), boxes[a].bottom()));
            QVERIFY2(QLineF(c, near).length() > PlanStationRadius,
                     qPrintable(QStringLiteral("label %1 covers station %2").arg(a + 1).arg(k + 1)));
        }
    }
}

namespace {

QList<QPoint> onEllipse(int n)
{
    QList<QPoint> at;
    for (int k = 0; k < n; ++k) {
        // The quarter turn back puts the first station at the top of the plan, at (395, 47), as y
        // grows downwards.
        const double a = 2 * M_PI * k / n - M_PI / 2;
        at << QPoint(int(395 + 330 * std::cos(a)), int(262 + 215 * std::sin(a)));
    }
    return at;
}

// n stations, joined pair by pair: each to its neighbours, then the next
// but one, and so on, until `count` links are drawn.
QList<QPoint> meshLinks(int n, int count)
{
    QList<QPoint> links;
    // Each gap adds the links between stations that many places apart. For 9 stations and 21
    // links, gaps 1 and 2 give 9 each and gap 3 the last 3. A count above n(n - 1) / 2 ends with
    // the full mesh, not with an endless loop.
    for (int gap = 1; gap < n && links.size() < count; ++gap)
        for (int i = 1; i <= n && links.size() < count; ++i) {
            const int j = (i - 1 + gap) % n + 1;
            // Past half the ring the same pairs return from the other side: of 10 stations, gap 5
            // meets 1–6 again as 6–1. Putting the smaller number first lets contains() find them,
            // so the full mesh gets exactly 45 links.
            const QPoint l(std::min(i, j), std::max(i, j));
            if (!links.contains(l))
                links << l;
        }
    return links;
}

} // namespace

void TestLayout::planReadable_data()
{
    QTest::addColumn<QList<QPoint>>("stations");
    QTest::addColumn<QList<QPoint>>("links");
    QTest::newRow("full mesh of 10") << onEllipse(10) << meshLinks(10, 45);
    QTest::newRow("21 links of 9") << onEllipse(9) << meshLinks(9, 21);
    QTest::newRow("ring of 8") << onEllipse(8) << meshLinks(8, 8);
    QList<QPoint> star{{395, 262}};
    QList<QPoint> spokes;
    for (const QPoint &p : onEllipse(9)) {
        star << p;
        // The station is appended first, so the new size is its number: the first spoke is 1–2.
        spokes << QPoint(1, int(star.size()));
    }
    QTest::newRow("star of 10") << star << spokes;
    QList<QPoint> chain, chainLinks;
    for (int k = 0; k < 10; ++k) {
        // Stations alternate between two heights and run from x = 50 to 734, so neighbouring links
        // slope in opposite directions.
        chain << QPoint(50 + 76 * k, k % 2 ? 330 : 190);
        if (k > 0)
            chainLinks << QPoint(k, k + 1);
    }
    QTest::newRow("chain of 10") << chain << chainLinks;
}

// The plan as printed, read from the PDF's word boxes: the numbers at their
// sizes, each station's number on its station, each link's number nearer its
// own link than any other (or joined to it by a leader), none on a station
// or on another number.
void TestLayout::planReadable()
{
    QFETCH(QList<QPoint>, stations);
    QFETCH(QList<QPoint>, links);
    auto store = std::make_unique<ExperimentStore>();
    store->initialiseForWorkWindow();
    SeriesStatistics stats;
    QList<Station> st;
    for (const QPoint &p : stations)
        st.append({p.x(), p.y()});
    QList<QPair<int, int>> li;
    for (const QPoint &l : links)
        li.append({l.x(), l.y()});
    drawPlan(*store, 1, st, li);
    calculate(*store, stats, QStringLiteral("9"), 20, 2, 5);
    const QString pdf = write(QStringLiteral("plan_%1.pdf").arg(QTest::currentDataTag()).replace(' ', '_'),
                              reportInput(*store, stats));
    QVERIFY(!pdf.isEmpty());
    const QList<PdfText::Word> words = PdfText::words(pdf);
    // the plan stands full width right above its caption
    int caption = -1;
    // The caption is matched word by word; the word between the number and the title is skipped
    // unchecked. The bound on k keeps k + 3 inside the list, and the search stops at the first
    // hit.
    for (int k = 0; k + 4 < words.size() && caption < 0; ++k)
        if (words[k].text == QStringLiteral("Рисунок") && words[k + 1].text == QStringLiteral("1")
            && words[k + 3].text == QStringLiteral("План"))
            caption = k;
    QVERIFY2(caption >= 0, "no caption of the plan");
    const double scale = PlanScale(kPrintedWidth);
    const double margin = 15 / 25.4 * 72;
    // The plan's place is worked out from the caption: its lower edge is taken to lie 2 pt above
    // the caption's top, its left edge at the 15 mm margin, about 42.5 pt. If the report's spacing
    // there changes, this must follow, or every position below is off.
    const QRectF plan(margin, words[caption].box.top() - 2 - Limits::PlanHeight * scale, kPrintedWidth,
                      Limits::PlanHeight * scale);
    auto toPage = [&](QPointF p) { return QPointF(plan.left() + p.x() * scale, plan.top() + p.y() * scale); };
    QList<PdfText::Word> inPlan;
    for (const PdfText::Word &w : words)
        if (w.page == words[caption].page && plan.contains(w.box.center()))
            inPlan << w;
    const double radius = PlanStationRadius * scale;
    QList<PdfText::Word> stationWords, linkWords;
    for (const PdfText::Word &w : inPlan) {
        const int k = w.text.toInt();
        // A word counts as a station's number only if it lies on the very station it names. A
        // wrong number on a station therefore falls among the link words, and the counts below do
        // not agree.
        const bool onStation = k >= 1 && k <= stations.size()
                            && QLineF(w.box.center(), toPage(stations[k - 1])).length() < radius;
        (onStation ? stationWords : linkWords) << w;
    }
    QCOMPARE(stationWords.size(), stations.size());
    QCOMPARE(linkWords.size(), links.size());
    double smallest = 100;
    for (const PdfText::Word &w : stationWords) {
        QVERIFY2(PdfText::fontSize(w) >= 8 - 0.05, qPrintable(QStringLiteral("station %1: %2 pt").arg(w.text).arg(PdfText::fontSize(w))));
        smallest = std::min(smallest, PdfText::fontSize(w));
    }
    const QList<PlanLabel> labels = PlanLabels(*store, 1, scale);
    // A printed number j stands for link j - 1 in this list and in labels, so both must keep the
    // order of PlanLinks.
    QList<QLineF> lines; // in the order of the link table
    for (const auto &l : PlanLinks(*store, 1))
        lines << QLineF(toPage(stations[l.first - 1]), toPage(stations[l.second - 1]));
    auto distance = [](const QPointF &c, const QLineF &l) {
        const QPointF d = l.p2() - l.p1();
        // t is the place of the nearest point along the link, clamped so that it stays between the
        // ends. For a link from (0, 0) to (10, 0) and c = (13, 4), t is 1.3, clamped to 1, and the
        // distance is 5. The two ends must differ, or the division is by zero.
        const double t = std::clamp(QPointF::dotProduct(c - l.p1(), d) / QPointF::dotProduct(d, d), 0.0, 1.0);
        return QLineF(c, l.p1() + t * d).length();
    };
    QList<int> seen;
    int leaders = 0;
    for (const PdfText::Word &w : linkWords) {
        const int j = w.text.toInt();
        // Text that is no number converts to 0 and fails here. As the count already matches,
        // distinct numbers in range mean that each link is numbered exactly once.
        QVERIFY2(j >= 1 && j <= links.size() && !seen.contains(j), qPrintable(w.text));
        seen << j;
        QVERIFY2(PdfText::fontSize(w) >= 7 - 0.05, qPrintable(QStringLiteral("link %1: %2 pt").arg(j).arg(PdfText::fontSize(w))));
        smallest = std::min(smallest, PdfText::fontSize(w));
        for (const QPoint &s : stations) {
            const QPointF c = toPage(s);
            const QPointF near(std::clamp(c.x(), w.box.left(), w.box.right()), std::clamp(c.y(), w.box.top(), w.box.bottom()));
            QVERIFY2(QLineF(c, near).length() > radius, qPrintable(QStringLiteral("link %1 on a station").arg(j)));
        }
        for (const PdfText::Word &other : inPlan)
            QVERIFY2(&other == &w || other.box == w.box || !other.box.intersects(w.box),
                     qPrintable(QStringLiteral("link %1 on the number %2").arg(j).arg(other.text)));
        // A leader ties the number to its link, so such a number may stand nearer to another one
        // and skips the distance check.
        if (labels[j - 1].leader) {
            ++leaders;
            continue;
        }
        const double own = distance(w.box.center(), lines[j - 1]);
        // The comparison is strict: a number equally far from two links, as at a crossing, does
        // not tell which one it belongs to.
        for (int k = 0; k < lines.size(); ++k)
            QVERIFY2(k == j - 1 || distance(w.box.center(), lines[k]) > own,
                     qPrintable(QStringLiteral("link %1 nearer link %2").arg(j).arg(k + 1)));
    }
    qInfo("smallest number %.2f pt, %d of %d with a leader", smallest, leaders, int(links.size()));
}

// What a teacher checks of the form, on the largest report: page numbers in
// the middle of the foot and none on the title page, no "Стр.", a continued
// table headed "Продолжение таблицы N", a reference to every table and
// figure before it, the method told once, the minus sign and the en dash.
void TestLayout::documentConventions()
{
    auto store = std::make_unique<ExperimentStore>();
    store->initialiseForWorkWindow();
    SeriesStatistics stats;
    // Rank 9 is the longest path without a repeated station among 10 stations, so the results
    // tables have nine rows for each K.
    for (int e = 1; e <= 4; ++e) {
        drawPlan(*store, e, {}, {});
        QList<Station> st;
        for (const QPoint &p : onEllipse(10))
            st.append({p.x(), p.y()});
        QList<QPair<int, int>> li;
        for (const QPoint &l : meshLinks(10, 45))
            li.append({l.x(), l.y()});
        drawPlan(*store, e, st, li);
        for (int p = 0; p < 5; ++p)
            calculate(*store, stats, kDigits(e, p), 40, 9, quint64(10 * e + p));
    }
    const QString pdf = write(QStringLiteral("largest.pdf"), reportInput(*store, stats));
    QList<QSizeF> sizes;
    const QList<PdfText::Word> words = PdfText::words(pdf, &sizes);
    QVERIFY(sizes.size() > 5);
    qInfo("%d pages", int(sizes.size()));
    for (int page = 1; page <= sizes.size(); ++page) {
        // The lowest word of the page is taken as its number, so nothing may be printed below the
        // page number or start lower on its line.
        const PdfText::Word *foot = nullptr;
        for (const PdfText::Word &w : words)
            if (w.page == page && (!foot || w.box.top() > foot->box.top()))
                foot = &w;
        QVERIFY(foot);
        if (page == 1) {
            QVERIFY2(foot->text != QStringLiteral("1"), "the title page carries no number");
            continue;
        }
        QCOMPARE(foot->text, QString::number(page));
        QVERIFY2(std::abs(foot->box.center().x() - sizes[page - 1].width() / 2) < 1.0,
                 qPrintable(QStringLiteral("page %1's number at x = %2").arg(page).arg(foot->box.center().x())));
    }
    const QList<QStringList> pages = PdfText::pages(pdf);
    QStringList body;
    // The title page is left out, so its codes and dates do not reach the searches in this text.
    // Joining lines with spaces lets a phrase be found across a line or page break.
    for (int n = 1; n < pages.size(); ++n)
        body << pages[n];
    const QString all = body.join(QLatin1Char(' '));
    QVERIFY(!PdfText::lines(pdf).join(' ').contains(QStringLiteral("Стр.")));
    QCOMPARE(all.count(QStringLiteral("Клоппера")), 1);
    QCOMPARE(all.count(QStringLiteral("Точное ожидание вычислено")), 1);
    // The first pattern finds "-5" after a space or a bracket, the second finds "1-2". Without the
    // Unicode option \w covers ASCII only, so a Cyrillic letter before the hyphen, as in "ИКТ-21",
    // would count as a hit too.
    QVERIFY2(!all.contains(QRegularExpression(QStringLiteral("(^|[^\\w])-\\d"))), "a hyphen for a minus");
    QVERIFY2(!all.contains(QRegularExpression(QStringLiteral("\\d-\\d"))), "a hyphen in a pair");
    QVERIFY(all.contains(QStringLiteral("\u2212")));

    // every caption after a reference to it
    auto captions = QRegularExpression(QStringLiteral("(Таблица|Рисунок) (\\d+) — ")).globalMatch(all);
    int tables = 0, figures = 0;
    while (captions.hasNext()) {
        const auto m = captions.next();
        const bool table = m.captured(1) == QStringLiteral("Таблица");
        (table ? tables : figures)++;
        // The endings cover the Russian cases in which a reference may stand. The lower-case first
        // letter keeps an earlier caption from passing as a reference, and the lookahead keeps
        // "таблица 12" from serving table 1.
        const QRegularExpression ref((table ? QStringLiteral("таблиц[аеуы] ") : QStringLiteral("рисун(ок|ке|ка) "))
                                     + m.captured(2) + QStringLiteral("(?!\\d)"));
        QVERIFY2(all.left(m.capturedStart()).contains(ref), qPrintable(m.captured(0) + QStringLiteral("before its reference")));
    }
    // Without a minimum, a caption format that the pattern no longer finds would let the loop
    // above pass with nothing checked.
    QVERIFY(tables >= 13 && figures >= 9);

    // a table's header on a page without its caption follows "Продолжение таблицы N"
    int continued = 0, last = 0;
    for (const QStringList &page : pages.mid(1))
        for (int k = 0; k < page.size(); ++k) {
            // The number is carried from page to page, so a header at the top of a page is held
            // against the latest caption before it.
            const auto m = QRegularExpression(QStringLiteral("^Таблица (\\d+) — ")).match(page[k]);
            if (m.hasMatch())
                last = m.captured(1).toInt();
            // These are the first column headings of LinkTable and ResultsTable; a new wording
            // there has to be repeated here, or continued tables go unnoticed.
            const bool head = page[k].startsWith(QStringLiteral("№ участка")) || page[k].startsWith(QStringLiteral("Кгот. на"));
            if (!head || (k > 0 && page[k - 1].startsWith(QStringLiteral("Таблица"))))
                continue;
            if (k > 1 && page[k - 2].startsWith(QStringLiteral("Таблица")))
                continue; // a caption of two lines
            QVERIFY2(k > 0 && page[k - 1] == QStringLiteral("Продолжение таблицы %1").arg(last),
                     qPrintable(page.mid(std::max(0, k - 2), 3).join(QStringLiteral(" | "))));
            ++continued;
        }
    // The report must be long enough to break at least one of these tables, otherwise the check
    // above never ran.
    QVERIFY(continued > 0);
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
