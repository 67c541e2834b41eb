#include "common/core/messages.h"
#include "chart/resultchart.h"
#include "store/store.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace reliabilitylab;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kLime = qRgb(0, 255, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

QString runDir()
{
    return qEnvironmentVariable("LAB_RUN_DIR");
}

// Experiment 1 with the given points; percents per rank step from 1.
struct Point {
    double k;
    QList<double> percents;
};

void setSeries(ExperimentStore &s, const QList<Point> &points)
{
    s.CurrentExperiment = 1;
    s.resetSeries();
    s.SeriesLength[1] = int(points.size());
    for (int p = 0; p < points.size(); ++p) {
        s.SeriesAvailability[1][p + 1] = points[p].k;
        for (int r = 0; r < points[p].percents.size(); ++r)
            s.SeriesNormalised[1][p + 1][r + 1] = points[p].percents[r];
    }
}

QRgb at(const QImage &img, int x, int y)
{
    return (img.pixel(x, y) & 0xFFFFFF) | 0xFF000000;
}

} // namespace

class TestChart : public QObject {
    Q_OBJECT

    ExperimentStore store;
    QImage background;

private slots:
    void initTestCase()
    {
        QVERIFY2(!runDir().isEmpty(), "LAB_RUN_DIR is not set");
        QVERIFY2(ResultChart::loadBackground(runDir(), &background), "no images/graphfon.bmp in the run folder");
    }

    void init()
    {
        store.clearAll();
        store.initialiseForWorkWindow();
        store.WorkDir = runDir();
    }

    // The background's grid must match the chart's mapping of K and percent.
    void backgroundGrid()
    {
        QCOMPARE(background.size(), QSize(350, 250));
        for (int i = 0; i <= 9; ++i)
            QCOMPARE(at(background, 25 + 30 * i, 115), kBlack);
        QCOMPARE(at(background, 324, 115), kBlack);
        for (int q = 0; q <= 90; q += 10)
            QCOMPARE(at(background, 40, ResultChart::pointY(q)), kBlack);
        QCOMPARE(at(background, 40, 31), kBlack);
        QCOMPARE(at(background, 40, 115), kWhite);
        QCOMPARE(at(background, 330, 115), kWhite);
        // K = 1 and 100 % fall on the last grid line's neighbour, inside the picture
        QCOMPARE(ResultChart::pointX(1.0), 325);
        QCOMPARE(ResultChart::pointY(100), 30);
    }

    // The legend frame spans x = 88 .. 175 + 15·L, the entries stand 15 pixels apart.
    void legend_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("right");
        QTest::newRow("no rank steps") << 0 << 175;
        QTest::newRow("one") << 1 << 190;
        QTest::newRow("nine") << 9 << 310;
    }
    void legend()
    {
        QFETCH(int, rank);
        QFETCH(int, right);
        setSeries(store, {});
        QImage img;
        QVERIFY(DrawResultChart(img, store, 1, rank, QStringLiteral("Цвета: Ранг =")));
        for (int y = 3; y <= 25; ++y) {
            QCOMPARE(at(img, 88, y), kRed);
            QCOMPARE(at(img, right, y), kRed);
        }
        for (int x = 88; x <= right; ++x) {
            QCOMPARE(at(img, x, 3), kRed);
            QCOMPARE(at(img, x, 25), kRed);
        }
        QVERIFY(at(img, right + 1, 14) != kRed);
        QVERIFY(at(img, right, 26) != kRed);

        // each entry in its own colour in its own 15-pixel cell
        for (int r = 1; r <= rank; ++r) {
            const QRgb want = store.RankColours[r] | 0xFF000000;
            bool found = false;
            for (int x = 170 + 15 * (r - 1); x < 170 + 15 * r && !found; ++x)
                for (int y = 7; y < 25 && !found; ++y)
                    found = at(img, x, y) == want;
            QVERIFY2(found, qPrintable(QStringLiteral("entry %1 not drawn").arg(r)));
        }
        // no entries without rank steps: inside the frame only title black and white
        if (rank == 0) {
            for (int x = 89; x < right; ++x)
                for (int y = 4; y < 25; ++y) {
                    const QRgb c = at(img, x, y);
                    QVERIFY2(c == kBlack || c == kWhite, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
                }
        }
        // the title is black, at (90, 7)
        bool title = false;
        for (int x = 90; x < 120 && !title; ++x)
            for (int y = 7; y < 22 && !title; ++y)
                title = at(img, x, y) == kBlack;
        QVERIFY(title);

        // an empty series draws no curve: the plot area is the background
        QCOMPARE(img.copy(0, 28, 350, 222), background.copy(0, 28, 350, 222));
    }

    // Curves start at the origin and pass the points in the order of the series.
    void curves_data()
    {
        QTest::addColumn<QList<double>>("series"); // k, q1, q2 per point
        QTest::addColumn<QList<QPoint>>("red");    // pixels of rank step 1 only
        QTest::addColumn<QList<QPoint>>("lime");   // pixels of rank step 2 (drawn later, on top)

        QTest::newRow("half, fifty") << QList<double>{0.5, 50, 0}
                                    << QList<QPoint>{{175, 125}, {100, 172}, {26, 219}}
                                    << QList<QPoint>{{175, 220}, {100, 220}};
        QTest::newRow("two points") << QList<double>{0.2, 40, 40, 0.8, 80, 40}
                                    << QList<QPoint>{{175, 106}, {265, 68}}
                                    << QList<QPoint>{{85, 144}, {175, 144}, {265, 144}};
        QTest::newRow("ends of the axes") << QList<double>{1.0, 100, 0}
                                          << QList<QPoint>{{325, 30}, {175, 125}}
                                          << QList<QPoint>{{325, 220}};
    }
    void curves()
    {
        QFETCH(QList<double>, series);
        QFETCH(QList<QPoint>, red);
        QFETCH(QList<QPoint>, lime);
        QList<Point> points;
        for (int i = 0; i + 2 < series.size(); i += 3)
            points.append({series[i], {series[i + 1], series[i + 2]}});
        setSeries(store, points);
        QImage img;
        QVERIFY(DrawResultChart(img, store, 1, 2, QStringLiteral("Цвета: Ранг =")));
        for (const QPoint &p : red)
            QVERIFY2(at(img, p.x(), p.y()) == kRed, qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
        for (const QPoint &p : lime)
            QVERIFY2(at(img, p.x(), p.y()) == kLime, qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));

        // a curve below the drawn rank is not drawn
        setSeries(store, points);
        QImage one;
        QVERIFY(DrawResultChart(one, store, 1, 1, QStringLiteral("Цвета: Ранг =")));
        for (const QPoint &p : lime)
            QVERIFY(at(one, p.x(), p.y()) != kLime);
    }

    // The background is reloaded at every drawing, so nothing accumulates.
    void drawingTwice()
    {
        setSeries(store, {{0.3, {20, 60, 90}}, {0.9, {70, 80, 100}}});
        QImage first;
        QVERIFY(DrawResultChart(first, store, 1, 3, QStringLiteral("Цвета: Ранг =")));
        QImage second = first;
        QVERIFY(DrawResultChart(second, store, 1, 3, QStringLiteral("Цвета: Ранг =")));
        QCOMPARE(second, first);

        setSeries(store, {});
        QImage reused = first;
        QVERIFY(DrawResultChart(reused, store, 1, 3, QStringLiteral("Цвета: Ранг =")));
        QImage fresh;
        QVERIFY(DrawResultChart(fresh, store, 1, 3, QStringLiteral("Цвета: Ранг =")));
        QCOMPARE(reused, fresh);
        QVERIFY(reused != first);
    }

    // An unchanged background is not decoded again, but a file rewritten
    // between two drawings (same size, within the same second) or removed
    // shows at the next drawing.
    void changedBackground()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/images")));
        const QString path = ResultChart::backgroundPath(dir.path());
        QImage red = background.copy();
        red.setPixel(5, 240, qRgb(255, 0, 0));
        QImage blue = background.copy();
        blue.setPixel(5, 240, qRgb(0, 0, 255));
        store.WorkDir = dir.path();
        setSeries(store, {});
        QImage drawn;
        for (const QImage *picture : {&red, &blue, &red}) {
            QVERIFY(picture->save(path, "BMP"));
            QVERIFY(DrawResultChart(drawn, store, 1, 1, QStringLiteral("Цвета: Ранг =")));
            QCOMPARE(drawn.pixel(5, 240), picture->pixel(5, 240));
        }
        QVERIFY(QFile::remove(path));
        Messages::Recorder rec;
        QVERIFY(!DrawResultChart(drawn, store, 1, 1, QStringLiteral("Цвета: Ранг =")));
        QCOMPARE(rec.texts.size(), 1);
    }

    // Rewrites of the same size in quick succession, in place (the file's
    // times then often stay as they were): each shows at the next drawing.
    void rewrittenInPlace()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/images")));
        QByteArray bytes[2];
        for (int i = 0; i < 2; ++i) {
            QImage picture = background.copy();
            picture.setPixel(5, 240, i ? qRgb(0, 0, 255) : qRgb(255, 0, 0));
            QBuffer buffer(&bytes[i]);
            QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "BMP"));
        }
        QCOMPARE(bytes[0].size(), bytes[1].size());
        store.WorkDir = dir.path();
        setSeries(store, {});
        QFile file(ResultChart::backgroundPath(dir.path()));
        QImage drawn;
        for (int round = 0; round < 100; ++round) {
            const QByteArray &now = bytes[round % 2];
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(now) == now.size());
            file.close();
            QVERIFY(DrawResultChart(drawn, store, 1, 1, QStringLiteral("Цвета: Ранг =")));
            QCOMPARE(at(drawn, 5, 240), round % 2 ? qRgb(0, 0, 255) : qRgb(255, 0, 0));
        }
    }

    void badBackground_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");
        QTest::newRow("missing") << "missing" << "файла нет";
        QTest::newRow("cut to 200 bytes") << "cut" << "файл повреждён";
        QTest::newRow("fifo") << "fifo" << "это не обычный файл, а канал (FIFO)";
    }

    // A background that cannot be read in full is told with its cause, and
    // the picture is left as it was (no black chart from a cut-off file).
    void badBackground()
    {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("images"));
        const QString file = dir.path() + QStringLiteral("/images/graphfon.bmp");
        if (kind == "cut") {
            QFile whole(runDir() + "/images/graphfon.bmp");
            QVERIFY(whole.open(QIODevice::ReadOnly));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(whole.read(200));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0644), 0);
        }
        store.WorkDir = dir.path();
        setSeries(store, {{0.5, {50}}});
        QImage img(350, 250, QImage::Format_RGB32);
        img.fill(qRgb(1, 2, 3));
        const QImage before = img;
        Messages::Recorder rec;
        QVERIFY(!DrawResultChart(img, store, 1, 1, QStringLiteral("Цвета: Ранг =")));
        QCOMPARE(rec.texts, QStringList(QStringLiteral("Не удаётся открыть файл \"%1\": %2.").arg(file, cause)));
        QCOMPARE(rec.kinds.first(), Messages::Kind::Error);
        QCOMPARE(img, before);
    }
};

QTEST_MAIN(TestChart)
#include "tst_chart.moc"
