// The figures that the theory and method pages state, recomputed with the
// calculation's own functions and read back from the pages (each figure is
// a span or b element with an id).
#include "calc/calculation.h"
#include "calc/clockseededuniform.h"
#include "calc/derivation.h"
#include "calc/exactvalue.h"
#include "calc/tests/calcfixture.h"
#include "calc/trials.h"
#include "common/core/cp1251.h"
#include "common/core/messages.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace reliabilitylab;
using ExactValue::Link;

namespace {

// Gives a null string when the file can't be opened. The title checks in initTestCase then fail,
// so a missing page stops the run there.
QString pageText(const char *relative)
{
    const QString path = QFINDTESTDATA(relative);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return Cp1251::decode(f.readAll());
}

// The text of the element with this id, or a null string.
QString figure(const QString &page, const QString &id)
{
    // The id has to be the last attribute of its tag, and the capture ends at the next "<", so a
    // figure must be plain text with no nested markup.
    const QRegularExpression re(QStringLiteral("id=\"%1\">([^<]*)<").arg(QRegularExpression::escape(id)));
    const QRegularExpressionMatch m = re.match(page);
    return m.hasMatch() ? m.captured(1) : QString();
}

double valueOf(const QString &text)
{
    bool ok = false;
    const double v = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? v : std::nan("");
}

// `value` written with as many decimals as the page gives, comma separated.
QString asOnPage(double value, const QString &pageFigure)
{
    // The page sets the precision: for "0,85" the comma is at 1 and the size is 4, which gives 2
    // decimals. Without a comma the value is rounded to a whole number.
    const int comma = int(pageFigure.indexOf(QLatin1Char(',')));
    const int decimals = comma < 0 ? 0 : int(pageFigure.size()) - comma - 1;
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Compares text, so the page must show exactly the rounded value. It is a macro because QVERIFY2
// and QCOMPARE return from the function they stand in, which must be the test itself, and because
// the id has to be a literal to be joined into the failure message.
#define PAGE_FIGURE(page, id, value)                                                            \
    do {                                                                                        \
        const QString shown_ = figure(page, QStringLiteral(id));                                \
        QVERIFY2(!shown_.isEmpty(), "no figure " id " on the page");                            \
        QCOMPARE(asOnPage(value, shown_), shown_);                                              \
    } while (0)

QList<Link> ringLinks(int n)
{
    QList<Link> links;
    // k % n + 1 closes the ring: for n = 5 the last k gives 5 % 5 + 1 = 1, the link 5–1. That link
    // stays last in the list, and addedLinkLowersPercent removes it to get the chain.
    for (int k = 1; k <= n; ++k)
        links.append({k, k % n + 1});
    return links;
}

// Exact expected counts of rank steps 1..steps, every link with availability a.
QList<double> expected(int n, const QList<Link> &links, double a, int steps)
{
    QList<QList<double>> out;
    // One set of availabilities goes in, so exactly one row must come out, indexed by rank step.
    // On failure the list is empty and the callers' value() reads 0.
    if (!ExactValue::ExpectedPairs(n, links, {QList<double>(links.size(), a)}, steps, &out) || out.size() != 1)
        return {};
    return out[0];
}

// One calculation's trials and means on the current network, as a press
// of the calculate button runs them.
void calculateSeeded(ExperimentStore &store, ClockSeededUniform &random, quint64 seed, int trials, int rank)
{
    // The store is reused from run to run, so the counters and working matrices go back to their
    // start before each one. Otherwise the trials would be numbered on from the previous run.
    store.CurrentRankStep = 0;
    store.CurrentTrial = 0;
    store.clearWorkingMatrices();
    random.seedWith(seed);
    RunTrials(store, trials, rank, random);
    // Has to follow the trials, because it works from their counts. Afterwards the tests read the
    // mean of rank step r in PairCounts[e][r][1] and its percent in PairCounts[e][r][2].
    ComputeMeansAndPercents(store, trials, rank);
}

// A regular pentagon whose sides are 240-241 pixels, 30 km.
const QPoint kPentagon[] = {{395, 55}, {590, 197}, {515, 426}, {275, 426}, {200, 197}};

} // namespace

// Qt Test runs initTestCase first and skips the other slots if it fails, so each of them can rely
// on both pages being loaded.
class TestPageFigures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void workedExample();
    void percentOverThePeak();
    void addedLinkLowersPercent();
    void statisticalError();
    void structuresSeparate();
    void inputCorrections();

private:
    QString m_theory, m_method;
};

void TestPageFigures::initTestCase()
{
    m_theory = pageText("../../../data/Texts/1.htm");
    m_method = pageText("../../../data/Texts/metoda.htm");
    // Finding the Cyrillic titles shows that the files were found and also that they were decoded
    // with the right code page.
    QVERIFY(m_theory.contains(QStringLiteral("Теория метода расчёта")));
    QVERIFY(m_method.contains(QStringLiteral("Методические указания")));
}

// The three-station chain of the method page: lengths, availabilities, the
// exact expected pairs, and what the program shows after 500 trials.
void TestPageFigures::workedExample()
{
    const QString &page = m_method;
    // The example's inputs come from the page too, so changing a length or K there changes all the
    // results expected below.
    const int px12 = int(valueOf(figure(page, QStringLiteral("ex-px12"))));
    const int px23 = int(valueOf(figure(page, QStringLiteral("ex-px23"))));
    const double k = valueOf(figure(page, QStringLiteral("ex-k")));
    // A missing K is NaN and fails these comparisons, so the example doesn't go on without its
    // inputs.
    QVERIFY(px12 > 0 && px23 > 0 && k > 0 && k < 1);

    auto store = freshStore();
    const int e = store->CurrentExperiment;
    // The first link runs along x and the second along y, so their pixel lengths are exactly px12
    // and px23.
    addStation(*store, 100, 100);
    addStation(*store, 100 + px12, 100);
    addStation(*store, 100 + px12, 100 + px23);
    joinStations(*store, 1, 2);
    joinStations(*store, 2, 3);
    // K must be set and the lengths computed before the availabilities, which depend on both.
    store->AvailabilityPer100Km = k;
    ComputeLinkLengths(*store);
    ComputeLinkAvailabilities(*store);
    PAGE_FIGURE(page, "ex-l12", store->LinkLength[e][1][2]);
    PAGE_FIGURE(page, "ex-l23", store->LinkLength[e][2][3]);
    const double a12 = store->LinkAvailability[e][1][2];
    const double a23 = store->LinkAvailability[e][2][3];
    PAGE_FIGURE(page, "ex-a12", a12);
    PAGE_FIGURE(page, "ex-a23", a23);

    const QList<Link> chain = {{1, 2}, {2, 3}};
    QList<QList<double>> out;
    // The second row, with both links at 1.0, gives the pairs of the intact chain. Pairs count in
    // both directions, so at rank 2 P* is 6: four between neighbours and two between the ends.
    QVERIFY(ExactValue::ExpectedPairs(3, chain, {{a12, a23}, {1.0, 1.0}}, 2, &out));
    const double pStar = out[1][2];
    PAGE_FIGURE(page, "ex-e1", out[0][1]);
    PAGE_FIGURE(page, "ex-e2", out[0][2]);
    PAGE_FIGURE(page, "ex-pstar", pStar);
    PAGE_FIGURE(page, "ex-f1", out[0][1] * 100 / pStar);
    PAGE_FIGURE(page, "ex-f2", out[0][2] * 100 / pStar);

    // the program's table after 500 trials, whatever the seed
    ClockSeededUniform random;
    // The page prints one set of results, so all twenty seeds must lead to the same figures. An
    // example whose rounded mean changes with the seed would fail here.
    for (quint64 seed = 1; seed <= 20; ++seed) {
        calculateSeeded(*store, random, seed * 104729, 500, 2);
        // The peak equals P* only if at least one of the 500 trials had both links up.
        QCOMPARE(store->PeakPairCount[e], int(pStar));
        PAGE_FIGURE(page, "ex-m1", store->PairCounts[e][1][1]);
        PAGE_FIGURE(page, "ex-m2", store->PairCounts[e][2][1]);
        PAGE_FIGURE(page, "ex-p1", store->PairCounts[e][1][2]);
        PAGE_FIGURE(page, "ex-p2", store->PairCounts[e][2][2]);
    }
}

// The ring of five with links of availability 0.5 at rank 2: the program's
// percent over the run's peak, averaged over many calculations, against
// the exact share of the fixed base.
void TestPageFigures::percentOverThePeak()
{
    const QString &page = m_theory;
    auto store = freshStore();
    const int e = store->CurrentExperiment;
    for (const QPoint &p : kPentagon)
        addStation(*store, p.x(), p.y());
    for (const Link &l : ringLinks(5))
        joinStations(*store, l.a, l.b);
    store->AvailabilityPer100Km = valueOf(figure(page, QStringLiteral("ring-k")));
    ComputeLinkLengths(*store);
    ComputeLinkAvailabilities(*store);
    for (const Link &l : ringLinks(5)) {
        PAGE_FIGURE(page, "ring-l", store->LinkLength[e][l.a][l.b]);
        // The sides differ by up to a pixel, yet each link must come out at 0.5, since the exact
        // figures below use one availability for the whole ring.
        QCOMPARE(store->LinkAvailability[e][l.a][l.b], 0.5);
    }

    // Ten ordered pairs are neighbours and give 10 · 0.5 = 5. Ten are two links apart and give 10
    // · 0.25 = 2.5. The way round the other side takes 3 or 4 links, beyond rank 2, so the sum is
    // 7.5 of 20, or 37.5 %.
    const QList<double> exact = expected(5, ringLinks(5), 0.5, 2);
    const double pStar = expected(5, ringLinks(5), 1.0, 2).value(2);
    PAGE_FIGURE(page, "ring-pstar", pStar);
    PAGE_FIGURE(page, "ring-exact", exact.value(2));
    PAGE_FIGURE(page, "ring-exact-percent", exact.value(2) * 100 / pStar);

    // "at N = 10 a trial with all five links up comes in about one run of four"
    const double allUpInTen = 1 - std::pow(1 - std::pow(0.5, 5), 10);
    QVERIFY2(allUpInTen > 0.22 && allUpInTen < 0.30, qPrintable(QString::number(allUpInTen)));

    struct Case {
        const char *id;
        int trials;
        int runs;
    };
    // Short calculations scatter more, so they get more runs to steady their average.
    const Case cases[] = {{"ring-n10", 10, 6000}, {"ring-n50", 50, 3000}, {"ring-n500", 500, 600}};
    ClockSeededUniform random;
    for (const Case &c : cases) {
        double sum = 0;
        int peakReached = 0;
        for (int run = 0; run < c.runs; ++run) {
            // The seed depends only on the run and the trial count, so the averages repeat exactly
            // from one test run to the next.
            calculateSeeded(*store, random, quint64(run) * 7919 + quint64(c.trials), c.trials, 2);
            // This percent is over the run's own peak. With one link down the ring is a chain with
            // 8 + 6 = 14 pairs, so a run that never sees all five links up has a peak of at most
            // 14, and a mean of 7 then shows 50 % instead of 35 %.
            const int percent = store->PairCounts[e][2][2];
            sum += percent;
            peakReached += store->PeakPairCount[e] == int(pStar);
            // The mean is kept as a whole number. Around 7.5 it becomes 7 or 8, which over a peak
            // of 20 is 35 or 40 %.
            if (c.trials == 500) // "a single calculation gives 35 or 40 %"
                QVERIFY2(percent == 35 || percent == 40, qPrintable(QString::number(percent)));
        }
        const double mean = sum / c.runs;
        qInfo("%s: mean percent %.2f over %d runs, peak 20 in %.3f of them", c.id, mean, c.runs,
              double(peakReached) / c.runs);
        const QString shown = figure(page, QString::fromLatin1(c.id));
        QVERIFY2(std::abs(mean - valueOf(shown)) < 1.0,
                 qPrintable(QStringLiteral("%1: page %2, calculated %3").arg(c.id, shown).arg(mean)));
        // Only the full ring reaches 20 pairs, so the share of runs with that peak estimates
        // allUpInTen. Over 6000 runs its standard error is about 0.006, well inside the 0.03
        // allowed.
        if (c.trials == 10)
            QVERIFY(std::abs(double(peakReached) / c.runs - allUpInTen) < 0.03);
    }
}

// Chain 1–2–3–4–5 and the same with link 1–5, rank 2, links that never
// fail: the mean pairs grow, the plotted percent of rank 1 falls.
void TestPageFigures::addedLinkLowersPercent()
{
    const QString &page = m_theory;
    QList<Link> chain = ringLinks(5);
    chain.removeLast(); // 5–1
    const QList<Link> ring = ringLinks(5);

    auto store = freshStore();
    const int e = store->CurrentExperiment;
    for (const QPoint &p : kPentagon)
        addStation(*store, p.x(), p.y());
    // Over 30 km this K gives about 0.999997, so a link failing within the ten trials is very
    // unlikely.
    store->AvailabilityPer100Km = 0.99999;
    ClockSeededUniform random;
    int means[2], peaks[2], percents[2];
    for (int net = 0; net < 2; ++net) {
        // Both passes use one store: the second joins the ring's list over the chain's links, and
        // only 5–1 is new. Lengths and availabilities are then recomputed to cover it.
        for (const Link &l : net ? ring : chain)
            joinStations(*store, l.a, l.b);
        ComputeLinkLengths(*store);
        ComputeLinkAvailabilities(*store);
        calculateSeeded(*store, random, 5, 10, 2);
        // Copied out here because the next pass overwrites the store's results.
        means[net] = store->PairCounts[e][1][1];
        peaks[net] = store->PeakPairCount[e];
        percents[net] = store->PairCounts[e][1][2];
    }
    PAGE_FIGURE(page, "chain-c1", means[0]);
    PAGE_FIGURE(page, "chain-peak", peaks[0]);
    PAGE_FIGURE(page, "chain-p1", percents[0]);
    PAGE_FIGURE(page, "ring-c1", means[1]);
    PAGE_FIGURE(page, "ring-peak", peaks[1]);
    PAGE_FIGURE(page, "ring-p1", percents[1]);
    // The chain has 8 pairs at rank 1 and a peak of 14, about 57 %. The ring has 10 and 20, which
    // is 50 %: the peak grows faster than the mean.
    QVERIFY(percents[1] < percents[0]);

    // the quantity itself never falls when a link is added, whatever a
    for (double a : {0.1, 0.5, 0.9}) {
        // Four steps are enough for five stations, since no shortest path among them is longer
        // than four links.
        const QList<double> before = expected(5, chain, a, 4);
        const QList<double> after = expected(5, ring, a, 4);
        for (int s = 1; s <= 4; ++s)
            QVERIFY(after.value(s) >= before.value(s));
    }
}

// The bound 2·sqrt(P(1 − P)/N) at the values the theory page names.
void TestPageFigures::statisticalError()
{
    const QString &page = m_theory;
    // The factor 200 is the bound's 2 times 100 for percent. For P = 0.9 and N = 100 it gives 200
    // · sqrt(0.0009) = 6.
    auto bound = [](double p, double n) { return 200 * std::sqrt(p * (1 - p) / n); };
    PAGE_FIGURE(page, "err-09-100", bound(0.9, 100));
    PAGE_FIGURE(page, "err-09-400", bound(0.9, 400));
    PAGE_FIGURE(page, "err-09-500", bound(0.9, 500));
    PAGE_FIGURE(page, "err-05-500", bound(0.5, 500));
    // trials needed for 3 % at P = 0.5: "more than 1100"
    const double needed = 4 * 0.25 / (0.03 * 0.03);
    const double said = valueOf(figure(page, QStringLiteral("need-05")));
    // The exact need is 1 / 0.0009, about 1111, so the page's round figure must lie below it by
    // less than 100.
    QVERIFY(needed > said && needed < said + 100);
    QVERIFY(needed > Limits::Trials);
    // where 500 trials keep 3 %: P(1 − P) ≤ 500·0.03²/4
    const double edge = (1 - std::sqrt(1 - 4 * Limits::Trials * 0.03 * 0.03 / 4)) / 2;
    // edge is the smaller root of P(1 − P) = 0.1125, (1 − sqrt(0.55)) / 2, or about 0.129, and the
    // larger root is 1 − edge. The tolerance of 0.005 allows for a page figure with two decimals.
    QVERIFY(std::abs(valueOf(figure(page, QStringLiteral("p3-low"))) - edge) < 0.005);
    QVERIFY(std::abs(valueOf(figure(page, QStringLiteral("p3-high"))) - (1 - edge)) < 0.005);
}

// Star, ring, ring with three diameters and full mesh of six stations, every
// link with one availability a, at every rank not below each network's
// diameter (3..5): the exact share of rank L over P*.
void TestPageFigures::structuresSeparate()
{
    const QString &page = m_method;
    QList<Link> star, mesh;
    for (int k = 2; k <= 6; ++k)
        star.append({1, k});
    for (int i = 1; i <= 6; ++i)
        for (int j = i + 1; j <= 6; ++j)
            mesh.append({i, j});
    QList<Link> chords = ringLinks(6);
    chords << Link{1, 4} << Link{2, 5} << Link{3, 6};
    const QList<QList<Link>> nets = {star, ringLinks(6), chords, mesh};

    auto shares = [&](double a, int rank) {
        QList<double> out;
        for (const QList<Link> &links : nets)
            out << expected(6, links, a, rank).value(rank) * 100 / expected(6, links, 1.0, rank).value(rank);
        return out;
    };
    const double low = valueOf(figure(page, QStringLiteral("sep-low")));
    const double high = valueOf(figure(page, QStringLiteral("sep-high")));
    const double spread = valueOf(figure(page, QStringLiteral("sep-spread")));
    const double mergeFrom = valueOf(figure(page, QStringLiteral("sep-merge-a")));
    const double merge = valueOf(figure(page, QStringLiteral("sep-merge")));
    const double peak = valueOf(figure(page, QStringLiteral("sep-peak")));
    const double peakAt = valueOf(figure(page, QStringLiteral("sep-peak-a")));
    for (double v : {low, high, spread, mergeFrom, merge, peak, peakAt})
        QVERIFY(!std::isnan(v));
    for (int rank = 3; rank <= 5; ++rank) {
        for (double a = low; a <= high + 1e-9; a += 0.05) {
            const QList<double> s = shares(a, rank);
            QVERIFY2(s[3] - s[0] >= spread, qPrintable(QStringLiteral("a %1 rank %2: %3").arg(a).arg(rank).arg(s[3] - s[0])));
        }
        // "about": a band 0.05 wider on either side no longer holds
        QVERIFY(shares(low - 0.05, rank)[3] - shares(low - 0.05, rank)[0] < spread);
        QVERIFY(shares(high + 0.05, rank)[3] - shares(high + 0.05, rank)[0] < spread);
        // the widest gap: "almost 60 points, at about 0.5"
        double widest = 0, widestAt = 0;
        for (int step = 1; step < 100; ++step) {
            const QList<double> s = shares(step / 100.0, rank);
            if (s[3] - s[0] > widest) {
                widest = s[3] - s[0];
                widestAt = step / 100.0;
            }
        }
        QVERIFY2(widest < peak && widest > peak - 2.5, qPrintable(QString::number(widest)));
        QVERIFY2(std::abs(widestAt - peakAt) <= 0.05, qPrintable(QString::number(widestAt)));
        for (double a : {mergeFrom, 0.99}) {
            const QList<double> s = shares(a, rank);
            const double width = *std::max_element(s.begin(), s.end()) - *std::min_element(s.begin(), s.end());
            QVERIFY2(width < merge, qPrintable(QStringLiteral("a %1 rank %2: %3").arg(a).arg(rank).arg(width)));
        }
        // a lower rank below the diameter stops short: the star's rank 1
        const QList<int> allUp = ExactValue::AllUpPairs(6, star, rank);
        PAGE_FIGURE(page, "sep-star-r1", allUp.value(1) * 100.0 / allUp.value(rank));
    }
    // the K that gives links of 50 and 25 km those availabilities
    PAGE_FIGURE(page, "sep-k50-low", std::pow(low, 100.0 / 50));
    PAGE_FIGURE(page, "sep-k50-high", std::pow(high, 100.0 / 50));
    PAGE_FIGURE(page, "sep-k25-low", std::pow(low, 100.0 / 25));
    PAGE_FIGURE(page, "sep-k25-high", std::pow(high, 100.0 / 25));
    for (const char *id : {"sep-k50-low", "sep-k50-high"}) {
        const double a = LinkAvailabilityFor(valueOf(figure(page, QString::fromLatin1(id))), 50);
        QVERIFY2(a >= low - 0.011 && a <= high + 0.011, id);
    }
    QCOMPARE(LinkAvailabilityFor(valueOf(figure(page, QStringLiteral("sep-k50-high"))), 50), high);
}

// The corrections and messages of the inputs, as the method page gives them.
void TestPageFigures::inputCorrections()
{
    const QString &page = m_method;
    struct Case {
        QString k, rank, trials;
        int stations;
    };
    // Each row has one bad input and must raise one message: K empty, K of zeros only, and trials
    // or rank too large to be a plausible number. In the last row, rank 7 is above the 4 that five
    // stations allow.
    const Case cases[] = {
        {QString(), QStringLiteral("2"), QStringLiteral("10"), 5},
        {QStringLiteral("00"), QStringLiteral("2"), QStringLiteral("10"), 5},
        {QStringLiteral("9"), QStringLiteral("2"), QStringLiteral("99999999999"), 5},
        {QStringLiteral("9"), QStringLiteral("99999999999"), QStringLiteral("10"), 5},
        {QStringLiteral("9"), QStringLiteral("7"), QStringLiteral("10"), 5},
    };
    for (const Case &c : cases) {
        auto store = freshStore();
        for (int k = 0; k < c.stations; ++k)
            addStation(*store, 100 + 120 * k, 100);
        // The recorder has to exist before RunCalculation so that it collects the messages raised
        // there.
        Messages::Recorder messages;
        ScriptedUniform random;
        PlainControls controls(c.k, c.rank, c.trials);
        RunCalculation(*store, controls.view(), random);
        QCOMPARE(messages.texts.size(), 1);
        const QString quoted = QStringLiteral("«") + messages.texts[0] + QStringLiteral("»");
        // The page wraps some numbers inside its messages in figure spans. These are replaced by
        // their content so that the quoted message can be found as continuous text.
        const QString onPage = QString(page).replace(QRegularExpression(QStringLiteral("<span id=\"[^\"]*\">([^<]*)</span>")),
                                                     QStringLiteral("\\1"));
        QVERIFY2(onPage.contains(quoted), qPrintable(quoted));
    }
    QCOMPARE(figure(page, QStringLiteral("msg-rank-max")), QStringLiteral("4")); // five stations

    // silent corrections
    const QString fixK = figure(page, QStringLiteral("fix-k"));
    const QString fixN = figure(page, QStringLiteral("fix-n"));
    const QStringList typedK = {QStringLiteral("0"), QStringLiteral("123456")};
    const QStringList typedN = {QStringLiteral("0"), QStringLiteral("501")};
    // Both ends of the range are tried, and the page gives one replacement for each field, so 0
    // and 123456 must lead to the same K, and 0 and 501 to the same N.
    for (int i = 0; i < 2; ++i) {
        auto store = freshStore();
        chainOfThree(*store);
        Messages::Recorder messages;
        ScriptedUniform random;
        PlainControls controls(typedK[i], QStringLiteral("2"), typedN[i]);
        RunCalculation(*store, controls.view(), random);
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('\n')));
        // The correction must show in the input fields as well as in the store, since no message
        // tells the user about it.
        QCOMPARE(controls.edit1.text(), fixK);
        QCOMPARE(controls.edit3.text(), fixN);
        QCOMPARE(store->TrialCount[store->CurrentExperiment], int(valueOf(fixN)));
        // The K field holds only the digits after the decimal comma, so a text of "9" means 0.9.
        QCOMPARE(store->AvailabilityPer100Km, valueOf(QStringLiteral("0,") + fixK));
    }
}

// These tests need no windows, so the main function creates only a core application. The moc file
// is included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestPageFigures)
#include "tst_pagefigures.moc"
