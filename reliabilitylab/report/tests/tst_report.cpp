// The lab report read back from its PDF: the title page, the sections in
// their order, the student, every number of the tables as the work window
// shows them, a point of known counts with its figures worked by hand, the K
// of the link table, the exact value of the largest network, the numbered
// captions, the pictures, the knowledge test's result, and the same pages
// through the printer.
#include "common/core/decimaltext.h"
#include "common/core/numberformat.h"
#include "common/report/reportcanvas.h"
#include "common/report/reportfile.h"
#include "report/labreport.h"
#include "reportfixture.h"

#include <QPrinter>
#include <QtTest>

using namespace reliabilitylab;

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tablesAsShown();
    void handWorkedPoint();
    void linkTableNamesItsK();
    void figureTexts_data();
    void figureTexts();
    void titlePageAndSections();
    void quizResultOnlyWhenTaken();
    void experimentPageHasChart();
    void largestNetworkHasExactValue();
    void printerGetsTheSamePages();
    void eachPointsOwnN();
    void errorIsTheDifferenceOfThePrinted();
    void rankZeroPoint();
    void noLinksNoLine();
    void typedConclusions();
    void pairTable();

private:
    QString write(const QString &name);
    std::unique_ptr<ExperimentStore> m_store;
    SeriesStatistics m_stats;
    // Indexed by experiment number, so index 0 stays unused; initTestCase fills only 1 and 3.
    QList<ShownRow> m_rows[5];
    QTemporaryDir m_dir;
};

void TestReport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // the conclusions window answered "Пропустить"
    LabReport::setConclusionsAsker(
        [](QWidget *, const QString &, std::function<void(bool, const QString &)> done) { done(true, QString()); });
    if (qEnvironmentVariableIsSet("LAB_KEEP_REPORT"))
        m_dir.setAutoRemove(false);
    m_store = std::make_unique<ExperimentStore>();
    m_store->initialiseForWorkWindow();
    // experiment 1: a square with one diagonal, two points of a series
    drawPlan(*m_store, 1, {{100, 100}, {600, 120}, {620, 450}, {120, 430}}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}});
    m_rows[1] << calculate(*m_store, m_stats, QStringLiteral("9"), 200, 3, 11);
    m_rows[1] << calculate(*m_store, m_stats, QStringLiteral("75"), 200, 3, 12);
    // experiment 3: a chain of five
    drawPlan(*m_store, 3, {{50, 250}, {230, 240}, {400, 260}, {570, 250}, {740, 240}}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
    m_rows[3] << calculate(*m_store, m_stats, QStringLiteral("95"), 120, 4, 13);
}

// Draws the shared store and statistics as they stand at the call, so each test gets a fresh file
// under its own name. Returns an empty string when writePdf fails.
QString TestReport::write(const QString &name)
{
    const QString path = m_dir.filePath(name);
    const ReportInput in = reportInput(*m_store, m_stats);
    if (!LabReport::writePdf(path, [&](LabReport::Canvas &c) { DrawLabReport(c, in); }, LabReportTitle()))
        return QString();
    return path;
}

void TestReport::tablesAsShown()
{
    const QString pdf = write(QStringLiteral("report.pdf"));
    QVERIFY(!pdf.isEmpty());
    const QStringList lines = pdfLines(pdf);
    // Line ends are kept so that the check for experiment 2 below can ask for a line ending in its
    // name.
    const QString all = lines.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("Петрова")), qPrintable(all.left(300)));
    QVERIFY(all.contains(QStringLiteral("ИКТ-21")));
    QVERIFY(all.contains(QStringLiteral("14.03.2026 10:30")));
    QVERIFY(all.contains(QStringLiteral("Выводы")));
    // Experiment 2 must have no heading of its own. The newline lets its name pass inside a longer
    // line, such as the remark expected at the end of this test.
    QVERIFY(!all.contains(QStringLiteral("Опыт N2\n")));

    for (int e : {1, 3}) {
        m_store->selectExperiment(e);
        // the link table: pair, the length and the availability the
        // combined link table shows
        PlainGrid grid;
        // Takes no experiment number, so the experiment has to be selected beforehand.
        FillLinkGrid(*m_store, grid);
        const QList<QPair<int, int>> links = PlanLinks(*m_store, e);
        // With no links the loop below would check nothing and still pass.
        QVERIFY(!links.isEmpty());
        for (int k = 0; k < links.size(); ++k) {
            const int i = links[k].first, j = links[k].second;
            // The grid holds a link in two mirrored cells: the length at (i, j) and the
            // availability at (j, i). The length is trimmed because padding from the grid would
            // not match the PDF's text.
            const QStringList row{QString::number(k + 1), QStringLiteral("%1–%2").arg(i).arg(j),
                                  grid.cell(i, j).trimmed(), grid.cell(j, i)};
            QVERIFY2(hasRow(lines, row), qPrintable(QStringLiteral("experiment %1 link row: ").arg(e) + row.join(' ')));
        }
        QVERIFY(all.contains(QStringLiteral("Число испытаний N: %1").arg(m_store->TrialCount[e])));
        QVERIFY(all.contains(QStringLiteral("Ранг пути L: %1").arg(m_store->PathRank[e])));
        // the result rows: K, step, the program's mean and percent as the
        // count grid shows them
        for (const ShownRow &r : m_rows[e]) {
            const QStringList row{r.k, r.step, r.mean, r.percent};
            QVERIFY2(hasRow(lines, row), qPrintable(QStringLiteral("experiment %1 result row: ").arg(e) + row.join(' ')));
        }
    }
    // the comparison page's headers, as the comparison window labels them
    QVERIFY(hasRow(lines, {QStringLiteral("Опыт N1:"), QStringLiteral("Кгот.:"), NumberFormat::real(0.9)}));
    QVERIFY(hasRow(lines, {QStringLiteral("Опыт N3:"), QStringLiteral("Кгот.:"), NumberFormat::real(0.95)}));
    QVERIFY(all.contains(QStringLiteral("2-й опыт не проведён")));
}

namespace {

// Two stations 100 px apart joined by one link of availability 0,5, one
// point at K = 0,5 of four trials that counted 2, 0, 2, 2 pairs.
void knownPoint(ExperimentStore &s, SeriesStatistics &stats, int e)
{
    drawPlan(s, e, {{100, 100}, {200, 100}}, {{1, 2}});
    // Written in both directions, as drawPlan does with the adjacency, so that the link reads the
    // same from either end.
    s.LinkLength[e][1][2] = s.LinkLength[e][2][1] = 12;
    s.LinkAvailability[e][1][2] = s.LinkAvailability[e][2][1] = 0.5;
    // From here on the fields are set by hand in place of a calculation. The store and the
    // PointStatistics below describe the same point, so K, trials and rank have to agree in both.
    s.ExperimentDone[e] = true;
    s.TrialCount[e] = 4;
    s.PathRank[e] = 1;
    s.SeriesLength[e] = 1;
    s.SeriesAvailability[e][1] = 0.5;
    s.SeriesNormalised[e][1][1] = 100;
    PointStatistics p;
    p.availability = 0.5;
    p.trials = 4;
    p.rank = 1;
    p.peak = 2;
    p.stations = 2;
    p.links = {{1, 2}};
    p.linkAvailability = {0.5};
    // The sum of the four counts: 2 + 0 + 2 + 2.
    p.total[1] = 6;
    p.allUp[1] = 2;
    p.mean[1] = 1.5;
    // The squared deviations from 1,5 are 0,25 three times and 2,25 once, 3,0 in all; divided by 4
    // − 1 they give 1,0.
    p.variance[1] = 1.0;
    p.shownMean[1] = 2;
    p.shownPercent[1] = 100;
    stats.record(e, p);
}

} // namespace

// The figures of the known point, worked by hand: the program's mean 6 / 4
// = 1,5 rounds to even 2, 100 % of the run's peak 2; the estimate 1,50 pairs
// is 6·100 / (4·2) = 75,0 % of P* = 2; the interval's ends solve
// 4x³ − 3x⁴ = 0,025 (x = 0,19412) and x⁴ = 0,975 (x = 0,99369), rounded
// outward; the exact value 2·0,5 = 1,00 pairs, 50,0 %; the error +25,0.
void TestReport::handWorkedPoint()
{
    auto store = std::make_unique<ExperimentStore>();
    store->initialiseForWorkWindow();
    SeriesStatistics stats;
    knownPoint(*store, stats, 1);
    const QString path = m_dir.filePath(QStringLiteral("known.pdf"));
    const ReportInput in = reportInput(*store, stats);
    QVERIFY(LabReport::writePdf(path, [&](LabReport::Canvas &c) { DrawLabReport(c, in); }, LabReportTitle()));
    const QStringList lines = pdfLines(path);
    // In column order: K, rank step, the program's mean and percent, the estimate in pairs and
    // percent, the interval's two ends around the dots, the exact value in pairs and percent, and
    // the error 75,0 − 50,0.
    const QStringList row{"0.5", "1", "2", "100", "1.50", "75.0", "19.4", "…", "99.4", "1.00", "50.0", "+25.0"};
    QVERIFY2(hasRow(lines, row), qPrintable(lines.join('\n')));
    const QString all = lines.join(' ');
    // The single link counts once from each end, hence two pairs.
    QVERIFY2(all.contains(QStringLiteral("P* = 2 пары")), qPrintable(all));
    QVERIFY(all.contains(QStringLiteral("Клоппера")));
    // This wording would stand in place of an exact value, so its absence shows that one was
    // worked out.
    QVERIFY(!all.contains(QStringLiteral("не вычислялось")));
}

// K typed 0,95, 0,9, 0,7, 0,5: the rows are those of 0,5, the last
// calculation, though the series' largest K is 0,95.
void TestReport::linkTableNamesItsK()
{
    auto store = std::make_unique<ExperimentStore>();
    store->initialiseForWorkWindow();
    SeriesStatistics stats;
    drawPlan(*store, 1, {{100, 100}, {600, 120}, {620, 450}}, {{1, 2}, {2, 3}});
    // calculate reads the digits as decimals, "95" as 0,95 and "5" as 0,5. The falling order is
    // what sets the last K apart from the largest; in rising order the test could not tell them
    // apart.
    for (const char *k : {"95", "9", "7", "5"})
        calculate(*store, stats, QString::fromLatin1(k), 20, 2, 21);
    const QString path = m_dir.filePath(QStringLiteral("k.pdf"));
    const ReportInput in = reportInput(*store, stats);
    QVERIFY(LabReport::writePdf(path, [&](LabReport::Canvas &c) { DrawLabReport(c, in); }, LabReportTitle()));
    // Joined with spaces because the sentence searched for is long enough to run over a line end.
    const QString all = pdfLines(path).join(' ');
    QVERIFY2(all.contains(QStringLiteral("2 участка; длины и коэффициенты готовности последнего расчёта, при Кгот. на "
                                         "100 км = 0.5)")),
             qPrintable(all.left(1500)));
    // and the rows are those of K = 0,5
    PlainGrid grid;
    FillLinkGrid(*store, grid);
    // The grid is filled from the store after the last calculation, so a table kept from an
    // earlier K would show other figures.
    QVERIFY(hasRow(pdfLines(path), {"1", "1–2", grid.cell(1, 2).trimmed(), grid.cell(2, 1)}));
}

void TestReport::figureTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // the sum 310 of 100 trials over P* = 8: 38,75, a tie, to even 38,8
    QTest::newRow("ratio tie up") << NumberFormat::ratio(310 * 100, 100 * 8, 1) << QStringLiteral("38.8");
    QTest::newRow("ratio tie down") << NumberFormat::ratio(3125, 1000, 2) << QStringLiteral("3.12");
    QTest::newRow("ratio") << NumberFormat::ratio(2, 3, 2) << QStringLiteral("0.67");
    QTest::newRow("ratio whole") << NumberFormat::ratio(900, 10, 1) << QStringLiteral("90.0");
    QTest::newRow("ratio negative") << NumberFormat::ratio(-2, 3, 2) << QStringLiteral("\u22120.67");
    // 3,1 as the sum of doubles gives it, over 8: the tie as for 3,1
    QTest::newRow("real near a tie") << NumberFormat::fixed(3.0999999999999996 * 100 / 8, 1) << QStringLiteral("38.8");
    QTest::newRow("real tie down") << NumberFormat::fixed(38.65, 1) << QStringLiteral("38.6");
    QTest::newRow("real") << NumberFormat::fixed(38.749, 1) << QStringLiteral("38.7");
    QTest::newRow("negative") << NumberFormat::fixed(-0.26, 1) << QStringLiteral("\u22120.3");
    // the error is the difference of the two printed percents: 38,75 prints
    // as 38,8 and 38,66 as 38,7, so 0,1 (the unrounded difference 0,09 would
    // round to 0,1 too); 38,65 prints 38,6 and 38,74 prints 38,7: −0,1,
    // though 38,65 − 38,74 = −0,09 rounds to −0,1 and 38,64 − 38,56 …
    QTest::newRow("error of printed") << FigureText::error(NumberFormat::ratioScaled(3875, 100, 1),
                                                           NumberFormat::roundedScaled(38.66, 1))
                                      << QStringLiteral("+0.1");
    QTest::newRow("error none") << FigureText::error(387, 387) << QStringLiteral("0.0");
    QTest::newRow("error below") << FigureText::error(386, 390) << QStringLiteral("\u22120.4");
    QTest::newRow("score") << FigureText::score(35, 41) << QStringLiteral("Набрано баллов: 35 из 41");
}

void TestReport::figureTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestReport::titlePageAndSections()
{
    const QString pdf = write(QStringLiteral("sections.pdf"));
    QVERIFY(!pdf.isEmpty());
    const QList<QStringList> pages = PdfText::pages(pdf);
    QVERIFY(pages.size() > 2);
    const QString title = pages.first().join(QLatin1Char(' '));
    for (const QString &want : {QStringLiteral("(наименование университета)"), QStringLiteral("(кафедра)"),
                                QStringLiteral("ОТЧЁТ"), QStringLiteral("по лабораторной работе"),
                                QStringLiteral("«Структурная надёжность сети»"),
                                QStringLiteral("по дисциплине «Сети связи»"),
                                QStringLiteral("Выполнил: студент группы ИКТ-21, Петрова"), QStringLiteral("Проверил:"),
                                QStringLiteral("(город)"), QStringLiteral("2026")})
        QVERIFY2(title.contains(want), qPrintable(want + QStringLiteral(" not on the title page: ") + title));
    QVERIFY2(!title.contains(QStringLiteral("Стр.")), "the title page carries no page number");

    // the sections in their order, after the title page
    QStringList rest;
    for (int n = 1; n < pages.size(); ++n)
        rest << pages[n];
    const QString all = rest.join(QLatin1Char('\n'));
    int at = 0;
    for (const QString &section : {QStringLiteral("Цель работы"), QStringLiteral("Краткие теоретические сведения"),
                                   QStringLiteral("Исходные данные"),
                                   QStringLiteral("Порядок выполнения"), QStringLiteral("Результаты"),
                                   QStringLiteral("Опыт N1"), QStringLiteral("Опыт N3"),
                                   QStringLiteral("Сравнение результатов"), QStringLiteral("Выводы"),
                                   QStringLiteral("Выполнил:"), QStringLiteral("Проверил:")}) {
        const int next = all.indexOf(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(section),
                                                        QRegularExpression::MultilineOption),
                                     at);
        QVERIFY2(next >= 0, qPrintable(section + QStringLiteral(" missing or out of order")));
        at = next;
    }
    // the input data as entered: K of each point, N and L
    QVERIFY(hasRow(rest, {QStringLiteral("N1"), QStringLiteral("4"), QStringLiteral("5"),
                          NumberFormat::real(0.75) + QLatin1Char(';'), NumberFormat::real(0.9), QStringLiteral("200"),
                          QStringLiteral("3")}));
    QVERIFY(hasRow(rest, {QStringLiteral("N3"), QStringLiteral("5"), QStringLiteral("4"), NumberFormat::real(0.95),
                          QStringLiteral("120"), QStringLiteral("4")}));

    // captions numbered through the document: tables above, figures below
    QStringList captions;
    for (const QString &line : rest) {
        auto m = QRegularExpression(QStringLiteral("(Таблица|Рисунок) (\\d+) — ")).globalMatch(line);
        while (m.hasNext()) {
            const auto one = m.next();
            captions << one.captured(1) + one.captured(2);
        }
    }
    // input; links, results, pairs of N1; the same of N3
    QCOMPARE(captions.filter(QStringLiteral("Таблица")),
             (QStringList{"Таблица1", "Таблица2", "Таблица3", "Таблица4", "Таблица5", "Таблица6", "Таблица7"}));
    // plan and chart of N1, of N3; the comparison
    QCOMPARE(captions.filter(QStringLiteral("Рисунок")),
             (QStringList{"Рисунок1", "Рисунок2", "Рисунок3", "Рисунок4", "Рисунок5"}));
    const int table2 = rest.indexOf(QRegularExpression(QStringLiteral("Таблица 2 — .*")));
    QVERIFY(table2 >= 0 && table2 + 1 < rest.size());
    QVERIFY2(rest[table2 + 1].startsWith(QStringLiteral("№ участка")) || rest[table2 + 2].startsWith(QStringLiteral("№ участка")),
             "the caption stands above its table");
}

void TestReport::quizResultOnlyWhenTaken()
{
    ReportInput in = reportInput(*m_store, m_stats);
    in.quiz.taken = true;
    in.quiz.score = 17;
    in.quiz.total = 20;
    in.quiz.percent = QStringLiteral("Процент правильных ответов: 85 %");
    in.quiz.grade = QStringLiteral("Хорошо");
    const QString taken = m_dir.filePath(QStringLiteral("quiz.pdf"));
    QVERIFY(LabReport::writePdf(taken, [&](LabReport::Canvas &c) { DrawLabReport(c, in); }, LabReportTitle()));
    const QStringList lines = pdfLines(taken);
    const int heading = lines.indexOf(QStringLiteral("Результат теста"));
    QVERIFY(heading > 0);
    // the score with its maximum, in the report's own words
    QCOMPARE(lines.mid(heading + 1, 3),
             (QStringList{QStringLiteral("Набрано баллов: 17 из 20"), in.quiz.percent, in.quiz.grade}));

    const QString notTaken = write(QStringLiteral("noquiz.pdf"));
    QVERIFY(!pdfLines(notTaken).contains(QStringLiteral("Результат теста")));
}

void TestReport::experimentPageHasChart()
{
    const QString pdf = write(QStringLiteral("chart.pdf"));
    QVERIFY(!pdf.isEmpty());
    const QList<QStringList> pages = PdfText::pages(pdf);
    // Counted from 1, as pdfPage expects; 0 means not found yet and also keeps the outer loop
    // going.
    int chartPage = 0;
    for (int n = 0; n < pages.size() && chartPage == 0; ++n)
        for (const QString &line : pages[n])
            if (line.contains(QStringLiteral("Рисунок 2 — Результаты опыта N1")))
                chartPage = n + 1;
    // Covers both a caption that was not found (0) and one on the title page (1).
    QVERIFY(chartPage > 1);
    const QImage page = pdfPage(pdf, chartPage, 100, m_dir.path());
    QVERIFY2(!page.isNull(), "pdftoppm gave no picture");
    int dark = 0, lime = 0, blue = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Pure lime and pure blue have a lightness of 127, so the curves are not counted as
            // dark; text and lines in black are.
            if (c.lightness() < 100)
                ++dark;
            if (c.green() > 180 && c.red() < 90 && c.blue() < 90)
                ++lime; // the curve of rank step 2
            if (c.blue() > 180 && c.red() < 90 && c.green() < 90)
                ++blue; // the curve of rank step 3
        }
    // The limits are low on purpose: they prove that text and both curves were drawn, not how they
    // look.
    QVERIFY2(dark > 2000, qPrintable(QString::number(dark)));
    QVERIFY2(lime > 10, qPrintable(QString::number(lime)));
    QVERIFY2(blue > 30, qPrintable(QString::number(blue)));
}

// Ten stations, every pair joined (45 links): the exact value of rank step
// 1 is twice the sum of the links' availabilities.
void TestReport::largestNetworkHasExactValue()
{
    QList<Station> stations;
    QList<QPair<int, int>> links;
    for (int k = 0; k < 10; ++k)
        stations.append({80 + 70 * k, 100 + (k % 2) * 300});
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= 10; ++j)
            links.append({i, j});
    // Uses the shared store, in experiment 2, which initTestCase left free.
    drawPlan(*m_store, 2, stations, links);
    calculate(*m_store, m_stats, QStringLiteral("9"), 50, 2, 14);
    // Summed after calculate, which sets the links' availabilities for this K.
    double sum = 0;
    for (const auto &l : links)
        sum += m_store->LinkAvailability[2][l.first][l.second];
    const QStringList lines = pdfLines(write(QStringLiteral("large.pdf")));
    const QString all = lines.join(' ');
    QVERIFY(all.contains(QStringLiteral("Участки сети (45 участков;")));
    // Each of the 45 links counts in both directions: 2·45 = 90.
    QVERIFY(all.contains(QStringLiteral("P* = 90 пар")));
    QVERIFY(!all.contains(QStringLiteral("не вычислялось")));
    const QString exact = QLocale().toString(2 * sum, 'f', 2);
    // The share of P* = 90: a sum of 40 would give 80 pairs and 80·100 / 90 = 88,9 %.
    const QString percent = QLocale().toString(2 * sum * 100 / 90, 'f', 1);
    QVERIFY2(hasRow(lines, {exact, percent}), qPrintable(exact + ' ' + percent));
    // Takes experiment 2 out of later reports from the shared store. Only the flag is cleared; the
    // plan and the statistics stay.
    m_store->ExperimentDone[2] = false;
}

void TestReport::printerGetsTheSamePages()
{
    const QString pdf = m_dir.filePath(QStringLiteral("printed.pdf"));
    const ReportInput in = reportInput(*m_store, m_stats);
    bool asked = false;
    // Stands in for the print dialog: it directs the printer to a PDF file and agrees at once
    // through done(true), so no window opens and no real printer is needed. The previous chooser
    // is kept to be put back.
    const auto previous = LabReport::setPrinterChooser([&](QWidget *, QPrinter &printer, std::function<void(bool)> done) {
        asked = true;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        done(true);
    });
    LabReport::printReport(nullptr, [&](LabReport::Canvas &c) { DrawLabReport(c, in); }, LabReportTitle());
    // Put back before the checks, because a failing check leaves the test at once, and the lambda
    // refers to local variables that end with it.
    LabReport::setPrinterChooser(previous);
    QVERIFY(asked);
    const QStringList lines = pdfLines(pdf);
    QVERIFY(lines.join(' ').contains(QStringLiteral("Петрова")));
    // Experiment 3 at K = 0,95, rank step 1: a table row shows that the pages have content beyond
    // the student's name.
    const ShownRow &r = m_rows[3].first();
    QVERIFY(hasRow(lines, {r.k, r.step, r.mean, r.percent}));
}

// N changed between the points of a series: each point's own N in the
// results table, and the N of every point in Table 1 and the heading.
void TestReport::eachPointsOwnN()
{
    auto store = std::make_unique<ExperimentStore>();
    store->initialiseForWorkWindow();
    SeriesStatistics stats;
    drawPlan(*store, 1, {{100, 100}, {600, 120}, {620, 450}}, {{1, 2}, {2, 3}, {1, 3}});
    const QList<ShownRow> a = calculate(*store, stats, QStringLiteral("7"), 300, 2, 31);
    const QList<ShownRow> b = calculate(*store, stats, QStringLiteral("9"), 40, 2, 32);
    const QString path = m_dir.filePath(QStringLiteral("ownN.pdf"));
    const ReportInput in = reportInput(*store, stats);
    QVERIFY(LabReport::writePdf(path, [&](LabReport::Canvas &c) { DrawLabReport(c, in); }, LabReportTitle()));
    const QStringList lines = pdfLines(path);
    for (const ShownRow &r : a)
        QVERIFY2(hasRow(lines, {r.k, QStringLiteral("300"), r.step, r.mean, r.percent}), qPrintable(lines.join('\n')));
    for (const ShownRow &r : b)
        QVERIFY(hasRow(lines, {r.k, QStringLiteral("40"), r.step, r.mean, r.percent}));
    QVERIFY(hasRow(lines, {QStringLiteral("N1"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("0.7;"),
                           QStringLiteral("0.9"), QStringLiteral("300;"), QStringLiteral("40"), QStringLiteral("2")}));
    QVERIFY(lines.join(' ').contains(QStringLiteral("Число испытаний N: 300; 40 (по точкам серии)")));
    // one N for the whole series: no column of its own
    const QString one = write(QStringLiteral("oneN.pdf"));
    QVERIFY(!pdfLines(one).join(' ').contains(QStringLiteral("по точкам серии")));
    QVERIFY(hasRow(pdfLines(one), {m_rows[1].first().k, m_rows[1].first().step, m_rows[1].first().mean}));
}

// A teacher subtracting the two printed percents gets the printed error, in
// every row of a report of many points.
void TestReport::errorIsTheDifferenceOfThePrinted()
{
    auto store = std::make_unique<ExperimentStore>();
    store->initialiseForWorkWindow();
    SeriesStatistics stats;
    int rows = 0;
    for (int e = 1; e <= 4; ++e) {
        drawPlan(*store, e, {{100, 100}, {600, 120}, {620, 450}, {120, 430}, {360, 260}},
                 {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 5}, {3, 5}});
        for (int p = 0; p < 5; ++p) {
            calculate(*store, stats, QString::number(51 + 9 * p + e), 7 + 13 * p + e, 4, quint64(e * 40 + p));
            rows += 4;
        }
    }
    stats.completeExact();
    const QString path = m_dir.filePath(QStringLiteral("errors.pdf"));
    const ReportInput in = reportInput(*store, stats);
    QVERIFY(LabReport::writePdf(path, [&](LabReport::Canvas &c) { DrawLabReport(c, in); }, LabReportTitle()));
    // K N rank mean % pairs est% low … high exact exact% error
    const QRegularExpression row(QStringLiteral("^0\\.\\d+ \\d+ \\d \\d+ \\d+ [\\d.]+ ([\\d.]+) [\\d.]+ … [\\d.]+ "
                                                "[\\d.]+ ([\\d.]+) ([+\u2212]?[\\d.]+)$"));
    int checked = 0;
    for (const QString &line : pdfLines(path)) {
        const auto m = row.match(line);
        if (!m.hasMatch())
            continue;
        const qint64 estimate = qRound64(m.captured(1).toDouble() * 10), exact = qRound64(m.captured(2).toDouble() * 10);
        QString error = m.captured(3);
        error.replace(QChar(0x2212), QLatin1Char('-'));
        QVERIFY2(qRound64(error.toDouble() * 10) == estimate - exact, qPrintable(line));
        ++checked;
    }
    QCOMPARE(checked, rows);
}

// L = 0: the point is there without rank steps; the report says so.
void TestReport::rankZeroPoint()
{
    auto store = std::make_unique<ExperimentStore>();
    store->initialiseForWorkWindow();
    SeriesStatistics stats;
    drawPlan(*store, 1, {{100, 100}, {600, 120}}, {{1, 2}});
    calculate(*store, stats, QStringLiteral("9"), 10, 0, 3);
    QCOMPARE(store->SeriesLength[1], 1);
    const QString path = m_dir.filePath(QStringLiteral("rank0.pdf"));
    const ReportInput in = reportInput(*store, stats);
    QVERIFY(LabReport::writePdf(path, [&](LabReport::Canvas &c) { DrawLabReport(c, in); }, LabReportTitle()));
    const QString all = pdfLines(path).join(' ');
    QVERIFY2(!all.contains(QStringLiteral("Серия пуста")), qPrintable(all));
    QVERIFY(all.contains(QStringLiteral("рангом пути L = 0")));
    QVERIFY(all.contains(QStringLiteral("Точка серии: K = 0.9.")));
}

// An experiment without links: "—" in its table and no line on its chart.
void TestReport::noLinksNoLine()
{
    auto store = std::make_unique<ExperimentStore>();
    store->initialiseForWorkWindow();
    SeriesStatistics stats;
    drawPlan(*store, 1, {{100, 100}, {600, 120}, {300, 400}}, {});
    calculate(*store, stats, QStringLiteral("5"), 10, 2, 3);
    calculate(*store, stats, QStringLiteral("9"), 10, 2, 4);
    const ExperimentFigures figures = FiguresOf(*store, &stats, 1);
    QImage picture(700, 500, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        DrawChart(p, QRectF(0, 0, 700, 500), *store, 1, 2, QStringLiteral("Цвета: Ранг = "), &figures);
    }
    // below the legend's frame nothing of the two ranks' colours
    int coloured = 0;
    for (int y = 80; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if ((c.red() > 200 && c.green() < 80 && c.blue() < 80) || (c.green() > 200 && c.red() < 80 && c.blue() < 80))
                ++coloured;
        }
    QCOMPARE(coloured, 0);
    LabReport::Table t = ResultsTable(*store, figures, 1);
    QVERIFY(!t.rows.isEmpty());
    QCOMPARE(t.rows.first()[5], QStringLiteral("—"));
}

// Conclusions typed before saving stand in place of the lines.
void TestReport::typedConclusions()
{
    ReportInput in = reportInput(*m_store, m_stats);
    in.conclusions = QStringLiteral("С ростом K доля связанных пар растёт.\nКольцо надёжнее цепочки.");
    const QString path = m_dir.filePath(QStringLiteral("typed.pdf"));
    QVERIFY(LabReport::writePdf(path, [&](LabReport::Canvas &c) { DrawLabReport(c, in); }, LabReportTitle()));
    const QStringList lines = pdfLines(path);
    const int at = lines.lastIndexOf(QStringLiteral("Выводы"));
    QVERIFY(at > 0);
    QCOMPARE(lines.mid(at + 1).filter(QRegularExpression(QStringLiteral("\\S"))).mid(0, 2),
             (QStringList{QStringLiteral("С ростом K доля связанных пар растёт."), QStringLiteral("Кольцо надёжнее цепочки.")}));
}

// The pairs' chances: a chain of five at K = 0,95 and L = 4, a triangle of
// rows 1..4, the end pair the weakest, named under it.
void TestReport::pairTable()
{
    const QString pdf = write(QStringLiteral("pairs.pdf"));
    const QStringList lines = pdfLines(pdf);
    const int caption = lines.indexOf(QRegularExpression(QStringLiteral("Таблица \\d+ — Вероятность связи пар станций путём "
                                                                         "ранга не выше 4 при K = 0.95, опыт N3")));
    QVERIFY2(caption > 0, qPrintable(lines.join('\n')));
    QVERIFY(lines[caption + 1].startsWith(QStringLiteral("Станция 2 3 4 5")));
    const ExperimentFigures figures = FiguresOf(*m_store, &m_stats, 3);
    const PairFigures pairs = PairFiguresOf(figures);
    QCOMPARE(pairs.stations, 5);
    // the chain's ends are joined only when all four links are up
    const PointStatistics *st = figures.points.last();
    double all = 1;
    for (double a : st->linkAvailability)
        all *= a;
    QVERIFY(std::abs(pairs.joined[1][5] - all) < 1e-12);
    QVERIFY(hasRow(lines, {QStringLiteral("1"), FigureText::probability(pairs.joined[1][2]),
                           FigureText::probability(pairs.joined[1][3]), FigureText::probability(pairs.joined[1][4]),
                           FigureText::probability(all)}));
    QVERIFY(lines.join(' ').contains(QStringLiteral("Слабее всего связаны станции 1 и 5: вероятность их связи %1.")
                                          .arg(FigureText::probability(all))));
}

// The Q_OBJECT class is declared in a .cpp, so its moc file has to be included after it.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
