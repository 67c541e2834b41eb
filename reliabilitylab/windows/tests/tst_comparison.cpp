/*
 * Writes finished results straight into the store, opens the comparison window through the work
 * window's BitBtn3Click() and checks the quarters' texts, visibility and chart pixels. Since no
 * trial is run, the expected texts and pixels are exact. init() clears the store before it makes
 * new windows, and a case puts its results in before it opens the comparison window, because the
 * quarters are filled on opening. The background read once at the start is the picture of a chart
 * with nothing drawn on it.
 */
#include "windows/forms.h"
#include "common/core/messages.h"
#include "common/gui/guisetup.h"
#include "chart/resultchart.h"
#include "store/store.h"
#include "windows/tform4.h"
#include "windows/tform7.h"
#include "windows/chartpicture.h"
#include "windows/workpanel.h"
#include "windows/tests/labfixture.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace reliabilitylab;
using namespace reliabilitylab::testing;

namespace {

// Experiment e as a calculation leaves it: the points (K, percent of rank
// steps 1..rank), N trials, rank L.
void calculated(int e, const QList<QPair<double, QList<double>>> &points, int trials, int rank)
{
    // Indices start at 1 for points and rank steps alike: {{0.5, {50, 80}}} for experiment 3 puts
    // 80 in SeriesNormalised[3][1][2]. Entries of an earlier, longer series are not erased, so it
    // counts on a cleared store.
    ExperimentStore &s = theStore();
    s.ExperimentDone[e] = true;
    s.TrialCount[e] = trials;
    s.PathRank[e] = rank;
    s.SeriesLength[e] = int(points.size());
    for (int p = 0; p < points.size(); ++p) {
        s.SeriesAvailability[e][p + 1] = points[p].first;
        for (int r = 0; r < points[p].second.size(); ++r)
            s.SeriesNormalised[e][p + 1][r + 1] = points[p].second[r];
    }
}

QRgb pixel(const QImage &img, int x, int y)
{
    // qRgb() carries full alpha, so it is set here too and the comparison is about colour alone.
    return img.pixel(x, y) | 0xFF000000;
}

} // namespace

class TestComparison : public QObject {
    Q_OBJECT

    TForm7 *c = nullptr;
    TForm4 *w = nullptr;
    std::unique_ptr<LabWindows> lab;
    Messages::Recorder *messages = nullptr;
    QImage background;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        GuiSetup::installFontSubstitutes(); // the fonts the program draws in
        enterRunDir();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(ResultChart::loadBackground(runDir(), &background));
    }

    // Fresh windows for every case: a quarter once filled stays filled.
    void init()
    {
        theStore().clearAll();
        lab = std::make_unique<LabWindows>();
        messages = &lab->messages;
        c = forms().form7;
        w = forms().form4;
        w->Timer1->stop();
        // Anything said while the windows were made is dropped, so an empty recorder later speaks
        // for the case alone.
        messages->clear();
    }

    void cleanup()
    {
        lab.reset();
        messages = nullptr;
    }

    void beforeAnyCalculation()
    {
        QVERIFY(!c->isVisible());
        QCOMPARE(c->windowTitle(), QStringLiteral("Сравнение результатов"));
        w->BitBtn3Click();
        // A child of a hidden window is never visible, so the checks below mean something only
        // once the window itself is.
        QVERIFY(c->isVisible());
        for (int e = 1; e <= 4; ++e) {
            const TForm7::Quarter &q = c->quarter(e);
            QCOMPARE(q.chartPanel->caption(), QStringLiteral("%1-й опыт не проведён").arg(e));
            QVERIFY(!q.header->isVisible());
            QVERIFY(!q.chart->isVisible());
            QCOMPARE(q.chart->image(), background);
        }
        QVERIFY(messages->texts.isEmpty());
    }

    // Only the calculated experiment's quarter gets its header and chart; the
    // K label shows the largest K of the series.
    void onlyExperimentThree()
    {
        calculated(3, {{0.5, {50, 80}}, {0.95, {90, 100}}}, 120, 2);
        w->BitBtn3Click();
        for (int e : {1, 2, 4}) {
            QVERIFY(!c->quarter(e).header->isVisible());
            QVERIFY(!c->quarter(e).chartPanel->caption().isEmpty());
        }
        const TForm7::Quarter &q = c->quarter(3);
        QVERIFY(q.header->isVisible());
        QVERIFY(q.chart->isVisible());
        QCOMPARE(q.chartPanel->caption(), QString());
        QCOMPARE(q.title->text(), QStringLiteral("Опыт N3:"));
        QCOMPARE(q.availability->text(), QStringLiteral("Кгот.: 0,95"));
        QCOMPARE(q.trials->text(), QStringLiteral("Число и-й: 120"));
        QCOMPARE(q.rank->text(), QStringLiteral("Ранг: 2"));
        // The chart puts K at x = 25 + 300 * K and a percent at y = 220 - 1.9 * percent: K 0.5
        // gives 175, 50 % gives 125 and 80 % gives 68.
        QCOMPARE(pixel(q.chart->image(), 175, 125), qRgb(255, 0, 0)); // (0.5, 50 %) of rank step 1
        QCOMPARE(pixel(q.chart->image(), 175, 68), qRgb(0, 255, 0));  // (0.5, 80 %) of rank step 2
        QCOMPARE(c->Panel7, q.header);
        QCOMPARE(c->Image3, q.chart);
    }

    // The longest header texts (K of five digits, N = 500, L = 9) stay whole,
    // apart and clear of "Изменить" in every quarter.
    void headerFits_data()
    {
        QTest::addColumn<int>("experiment");
        QTest::addColumn<double>("k");
        for (int e = 1; e <= 4; ++e) {
            QTest::addRow("quarter %d, K 0,99999", e) << e << 0.99999;
            QTest::addRow("quarter %d, K 0,12345", e) << e << 0.12345;
        }
    }

    void headerFits()
    {
        QFETCH(int, experiment);
        QFETCH(double, k);
        calculated(experiment, {{k, QList<double>(9, 100)}}, 500, 9);
        w->BitBtn3Click();
        const TForm7::Quarter &q = c->quarter(experiment);
        QCOMPARE(q.rank->text(), QStringLiteral("Ранг: 9"));
        QCOMPARE(q.trials->text(), QStringLiteral("Число и-й: 500"));
        // The labels are listed from left to right and each must start beyond the right edge of
        // the one before, so the order of the list matters.
        int right = 0;
        for (QLabel *l : {q.title, q.availability, q.trials, q.rank}) {
            const QString what = l->text() + QStringLiteral(" at ") + QString::number(l->x())
                                 + QStringLiteral(", ") + QString::number(l->width());
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(what));
            QVERIFY2(l->x() > right, qPrintable(what)); // apart from the one before
            QVERIFY2(l->y() >= 0 && l->y() + l->height() <= q.header->height(), qPrintable(what));
            right = l->x() + l->width();
        }
        QVERIFY2(right < q.change->x(), qPrintable(QString::number(right)));
    }

    // Reopened in the editor: still a header, K 0, legend and frame only.
    void emptiedSeries()
    {
        calculated(2, {}, 10, 3);
        w->BitBtn3Click();
        const TForm7::Quarter &q = c->quarter(2);
        QVERIFY(q.header->isVisible());
        QCOMPARE(q.availability->text(), QStringLiteral("Кгот.: 0"));
        // The top 28 rows hold the legend and are left out; below them an empty series must leave
        // the bare background.
        QCOMPARE(q.chart->image().copy(0, 28, 350, 222), background.copy(0, 28, 350, 222));
        // Each rank step widens the frame by 15 pixels from x = 175, so rank 3 puts its edge at
        // 220.
        QCOMPARE(pixel(q.chart->image(), 175 + 15 * 3, 14), qRgb(255, 0, 0)); // frame's right edge
    }

    // Opening again after another calculation fills the new quarter too.
    void reopened()
    {
        calculated(1, {{0.9, {40}}}, 5, 1);
        w->BitBtn3Click();
        c->hide();
        // So small a K would turn into an exponent in the shortest notation; the header must write
        // it out.
        calculated(4, {{0.00005, {60}}}, 7, 1);
        w->BitBtn3Click();
        QCOMPARE(c->quarter(4).availability->text(), QStringLiteral("Кгот.: 0,00005"));
        QVERIFY(c->quarter(1).header->isVisible());
        QVERIFY(c->quarter(4).header->isVisible());
        QCOMPARE(c->quarter(4).trials->text(), QStringLiteral("Число и-й: 7"));
        QVERIFY(!c->quarter(2).header->isVisible());
    }

    // "Изменить" goes back to the work window with that experiment and its
    // inputs restored.
    void changeButtons_data()
    {
        QTest::addColumn<int>("experiment");
        for (int e = 1; e <= 4; ++e)
            QTest::newRow(qPrintable(QStringLiteral("quarter %1").arg(e))) << e;
    }
    void changeButtons()
    {
        QFETCH(int, experiment);
        calculated(experiment, {{0.95, {70}}}, 33, 1);
        ExperimentStore &s = theStore();
        // Starts from another experiment, so that the button has to switch: for 1 the current one
        // is 2, for 2 to 4 it is 1.
        s.CurrentExperiment = experiment == 1 ? 2 : 1;
        w->show();
        w->BitBtn3Click();
        QTest::mouseClick(c->quarter(experiment).change, Qt::LeftButton);
        QVERIFY(!c->isVisible());
        QVERIFY(w->isVisible());
        QCOMPARE(s.CurrentExperiment, experiment);
        QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("Опыт N%1").arg(experiment));
        QCOMPARE(w->Edit1->text(), QStringLiteral("95"));
        QCOMPARE(w->Edit3->text(), QStringLiteral("33"));
        QCOMPARE(w->Edit2->text(), QStringLiteral("1"));
        // Putting the inputs back must not count as typing a new value, which would empty the
        // series.
        QCOMPARE(s.SeriesLength[experiment], 1);
        // Same scale as in the comparison charts: x = 25 + 300 * 0.95 = 310 and y = 220 - 1.9 * 70
        // = 87.
        QCOMPARE(pixel(w->Image11->image(), 25 + 285, 220 - 133), qRgb(255, 0, 0)); // (0.95, 70 %)
        QVERIFY(messages->texts.isEmpty());
    }
};

QTEST_MAIN(TestComparison)
#include "tst_comparison.moc"
