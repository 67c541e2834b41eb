#include "windows/forms.h"
#include "common/core/messages.h"
#include "chart/resultchart.h"
#include "calc/pointstats.h"
#include "store/store.h"
#include "windows/tform4.h"
#include "editor/tform6.h"
#include "editor/tform5.h"
#include "common/gui/persistentcanvas.h"
#include "windows/chartpicture.h"
#include "windows/workpanel.h"
#include "windows/tests/labfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace reliabilitylab;
using namespace reliabilitylab::testing;

namespace {

const QString kOnlyDigits = QStringLiteral("Сюда можно вводить ТОЛЬКО цифры и нажимать клавишу BackSpace");

// Every trial draws this value: links of availability 1 are always up.
class FixedUniform : public UniformSource {
public:
    void seed() override {}
    double next() override { return 0.5; }
};

// Stations at the given editor positions, joined by the given links.
void network(int e, const QList<QPoint> &stations, const QList<QPair<int, int>> &links)
{
    ExperimentStore &s = theStore();
    s.StationCount[e] = int(stations.size());
    for (int k = 1; k <= Limits::Stations; ++k) {
        s.StationX[e][k] = k <= stations.size() ? stations[k - 1].x() : 0;
        s.StationY[e][k] = k <= stations.size() ? stations[k - 1].y() : 0;
    }
    std::memset(s.Adjacency[e], 0, sizeof s.Adjacency[e]);
    for (const auto &l : links)
        s.Adjacency[e][l.first][l.second] = s.Adjacency[e][l.second][l.first] = 1;
}

QRgb pixel(const QImage &img, int x, int y)
{
    return img.pixel(x, y) | 0xFF000000;
}

QColor textColour(const QWidget *w)
{
    return w->palette().color(QPalette::ButtonText);
}

} // namespace

class TestWork : public QObject {
    Q_OBJECT

    TForm4 *w = nullptr;
    FixedUniform random;
    std::unique_ptr<LabWindows> lab;
    Messages::Recorder *messages = nullptr;

    // Types K, N and L and presses "Расcчитать".
    void calculate(const QString &k, const QString &n, const QString &l)
    {
        w->Edit1->setText(k);
        w->Edit3->setText(n);
        w->Edit2->setText(l);
        QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    }

    // Experiment 1: the chain 1–2–3, every link 25 km.
    void chain()
    {
        network(1, {{100, 100}, {300, 100}, {500, 100}}, {{1, 2}, {2, 3}});
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        enterRunDir();
        if (QTest::currentTestFailed())
            return;
        lab = std::make_unique<LabWindows>();
        messages = &lab->messages;
        w = forms().form4;
        QVERIFY(w && forms().form5 && forms().form7);
        // a first calculation before the editor was ever opened finds its pictures
        QCOMPARE(theStore().WorkDir, QDir::currentPath());
        w->setRandomSource(&random);
        w->Timer1->stop(); // the preview test ticks by hand
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    void cleanupTestCase()
    {
        lab.reset();
        messages = nullptr;
    }

    void init()
    {
        ExperimentStore &s = theStore();
        s.clearAll();
        s.initialiseForWorkWindow();
        s.WorkDir = QDir::currentPath();
        {
            const QSignalBlocker quiet(w->ComboBox1);
            w->ComboBox1->setCurrentIndex(0);
        }
        w->Edit1->clear();
        w->Edit2->clear();
        w->Edit3->clear();
        messages->clear();
    }

    void creation()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Выполнение работы"));
        QCOMPARE(w->frameGeometry().size(), QSize(800, 600));
        QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("Опыт N1"));
        QCOMPARE(w->ComboBox1->count(), 4);
        QVERIFY(w->StringGrid2->isVisibleTo(w));
        for (QTableWidget *g : {w->StringGrid1, w->StringGrid3, w->StringGrid5, w->StringGrid6, w->StringGrid7})
            QVERIFY(!g->isVisibleTo(w));
        QCOMPARE(w->Timer1->interval(), 100);
        QCOMPARE(theStore().RankColours[4], Rgb(0xFF0080));
        QVERIFY(!w->BitBtn2->icon().isNull());
        // the chart shows its background from the start
        QImage bg;
        QVERIFY(ResultChart::loadBackground(QDir::currentPath(), &bg));
        QCOMPARE(w->Image11->image(), bg);
    }

    // Every character that is not a digit is removed with one message each;
    // the caret ends after the last digit.
    void digitFilter_data()
    {
        QTest::addColumn<int>("field"); // 1, 2, 3
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("removed");
        QTest::newRow("letter in K") << 1 << "9" << 1 << "a5" << "95" << 1;
        QTest::newRow("letter in the middle") << 3 << "12" << 1 << "x" << "12" << 1;
        QTest::newRow("minus in the rank") << 2 << "" << 0 << "-1" << "1" << 1;
        QTest::newRow("digits only") << 3 << "" << 0 << "250" << "250" << 0;
        QTest::newRow("space and comma") << 1 << "" << 0 << "0, 9" << "09" << 2;
    }
    void digitFilter()
    {
        QFETCH(int, field);
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(int, removed);
        QLineEdit *edit = field == 1 ? w->Edit1 : field == 2 ? w->Edit2 : w->Edit3;
        edit->setText(before);
        edit->setCursorPosition(caret);
        messages->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), after);
        QCOMPARE(messages->texts, QStringList(QList<QString>(removed, kOnlyDigits)));
        if (removed)
            QCOMPARE(edit->cursorPosition(), int(after.size()));
    }

    // A text set at once (pasted) with several wrong characters.
    void digitFilterOnPastedText()
    {
        w->Edit3->setText(QStringLiteral("1x2y"));
        QCOMPARE(w->Edit3->text(), QStringLiteral("12"));
        QCOMPARE(messages->texts, QStringList({kOnlyDigits, kOnlyDigits}));
        QCOMPARE(w->Edit3->cursorPosition(), 2);
    }

    // Keys producing a character in the rank field start a new series;
    // Delete and the arrows do not, and nor do keys in the other fields.
    void rankKeyResetsSeries_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("reset");
        QTest::newRow("digit") << 2 << int(Qt::Key_3) << true;
        QTest::newRow("letter") << 2 << int(Qt::Key_A) << true;
        QTest::newRow("backspace") << 2 << int(Qt::Key_Backspace) << true;
        QTest::newRow("delete") << 2 << int(Qt::Key_Delete) << false;
        QTest::newRow("left arrow") << 2 << int(Qt::Key_Left) << false;
        QTest::newRow("digit in K") << 1 << int(Qt::Key_3) << false;
        QTest::newRow("digit in N") << 3 << int(Qt::Key_3) << false;
    }
    void rankKeyResetsSeries()
    {
        QFETCH(int, field);
        QFETCH(int, key);
        QFETCH(bool, reset);
        chain();
        calculate(QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("2"));
        calculate(QStringLiteral("99999"), QStringLiteral("10"), QStringLiteral("2"));
        ExperimentStore &s = theStore();
        QCOMPARE(s.SeriesLength[1], 2);
        QLineEdit *edit = field == 1 ? w->Edit1 : field == 2 ? w->Edit2 : w->Edit3;
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(s.SeriesLength[1], reset ? 0 : 2);
        QCOMPARE(s.SeriesAvailability[1][1], reset ? 0.0 : 0.9);
        // results and flags stay
        QVERIFY(s.ExperimentDone[1]);
        QCOMPARE(s.TrialCount[1], 10);
        QCOMPARE(s.PathRank[1], 2);
    }

    // The report's exact values are found in an idle step after the press,
    // not in it.
    void exactValueAfterThePress()
    {
        chain();
        theSeriesStatistics().clear();
        calculate(QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("2"));
        const PointStatistics *p = theSeriesStatistics().last(1);
        QVERIFY(p);
        QVERIFY(p->exact.isEmpty());
        QTRY_VERIFY(p->exact.size() > 2);
        QVERIFY(p->exact[2] > 0.0);
    }

    // Opening the editor empties the series, marks the calculation stale and
    // puts the editor into station mode; the next calculation clears the mark.
    void editorResetsSeries()
    {
        chain();
        calculate(QStringLiteral("99999"), QStringLiteral("10"), QStringLiteral("2"));
        ExperimentStore &s = theStore();
        QCOMPARE(s.SeriesLength[1], 1);
        s.WorkDir.clear();
        s.EditorStationMode = false;
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
        QCOMPARE(s.SeriesLength[1], 0);
        QCOMPARE(s.SeriesAvailability[1][1], 0.0);
        QVERIFY(s.ExperimentDone[1]);
        QCOMPARE(s.TrialCount[1], 10);
        QCOMPARE(s.PathRank[1], 2);
        QCOMPARE(s.LinkLength[1][1][2], 25);
        QCOMPARE(s.WorkDir, QDir::currentPath());
        QVERIFY(s.EditorStationMode);
        TForm5 *editor = forms().form5;
        QVERIFY(editor->isVisible());
        QVERIFY(editor->isEnabled());
        QVERIFY(editor->RadioButton1->isChecked());
        QVERIFY(w->calcButtonStale());
        QCOMPARE(textColour(w->BitBtn2), QColor(255, 0, 0));
        editor->hide();

        calculate(QStringLiteral("99999"), QStringLiteral("10"), QStringLiteral("2"));
        QVERIFY(!w->calcButtonStale());
        QCOMPARE(textColour(w->BitBtn2), QColor(Qt::black));
        QCOMPARE(s.SeriesLength[1], 1);
        QVERIFY(messages->texts.isEmpty());
    }

    // A missing button picture is reported; the editor still opens and the
    // calculation still completes its series point.
    void missingButtonPicture()
    {
        QTemporaryDir elsewhere;
        const QString run = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
        QVERIFY(QDir::setCurrent(run));
        forms().form5->hide();
        // the editor may report its own pictures first
        QVERIFY(!messages->texts.isEmpty());
        QCOMPARE(messages->texts.last(),
                 QStringLiteral("Не удаётся открыть файл \"%1/images/icons/atantion.bmp\": файла нет.").arg(elsewhere.path()));
        QVERIFY(w->calcButtonStale());

        chain();
        messages->clear();
        calculate(QStringLiteral("99999"), QStringLiteral("10"), QStringLiteral("2"));
        // calc.bmp and graphfon.bmp are both missing under the editor's folder
        QCOMPARE(messages->texts,
                 QStringList({QStringLiteral("Не удаётся открыть файл \"%1/images/icons/calc.bmp\": файла нет.").arg(elsewhere.path()),
                              QStringLiteral("Не удаётся открыть файл \"%1/images/graphfon.bmp\": файла нет.").arg(elsewhere.path())}));
        ExperimentStore &s = theStore();
        QCOMPARE(s.SeriesLength[1], 1);
        QCOMPARE(s.SeriesNormalised[1][1][2], 100.0);
        QCOMPARE(w->StringGrid7->item(2, 2)->text(), QStringLiteral("100"));
    }

    // The calculation fills the grids and draws the chart in rank colours.
    void calculationFillsGridsAndChart()
    {
        chain();
        calculate(QStringLiteral("99999"), QStringLiteral("10"), QStringLiteral("2"));
        QVERIFY(messages->texts.isEmpty());
        QCOMPARE(w->StringGrid7->item(1, 1)->text(), QStringLiteral("4"));
        QCOMPARE(w->StringGrid7->item(1, 2)->text(), QStringLiteral("67"));
        QCOMPARE(w->StringGrid7->item(2, 2)->text(), QStringLiteral("100"));
        QCOMPARE(w->StringGrid1->item(2, 1)->text(), QStringLiteral("25"));
        QCOMPARE(w->StringGrid4->item(2, 1)->text(), QStringLiteral("   25")); // row 2, column 1
        QCOMPARE(w->StringGrid4->item(1, 2)->text(), QStringLiteral("1"));
        QCOMPARE(w->StringGrid4->item(3, 1)->text(), QStringLiteral("   ---"));
        // K = 0.99999 → x = 324; 67 % → y = 93 (red), 100 % → y = 30 (lime)
        const QImage &chart = w->Image11->image();
        QCOMPARE(pixel(chart, 324, 93), qRgb(255, 0, 0));
        QCOMPARE(pixel(chart, 324, 30), qRgb(0, 255, 0));

        // an empty field: the message, nothing else
        const QImage before = chart;
        w->Edit2->clear();
        QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
        QCOMPARE(messages->texts, QStringList{QStringLiteral("Введите Кгот., Число испытаний и Ранг пути !")});
        QCOMPARE(theStore().SeriesLength[1], 1);
        QCOMPARE(w->Image11->image(), before);
    }

    // Switching to a never calculated experiment empties the fields and keeps
    // the grids and chart; switching back restores everything, unless the
    // series was emptied meanwhile.
    void switchingExperiments()
    {
        chain();
        calculate(QStringLiteral("95"), QStringLiteral("10"), QStringLiteral("2"));
        calculate(QStringLiteral("99999"), QStringLiteral("10"), QStringLiteral("2"));
        calculate(QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("2"));
        const QImage chart = w->Image11->image();
        ExperimentStore &s = theStore();

        w->ComboBox1->setCurrentIndex(1);
        QCOMPARE(s.CurrentExperiment, 2);
        QCOMPARE(forms().form5->windowTitle(), QStringLiteral("Редактирование сети (Опыт N2)"));
        QCOMPARE(w->Edit1->text(), QString());
        QCOMPARE(w->Edit2->text(), QString());
        QCOMPARE(w->Edit3->text(), QString());
        QCOMPARE(w->StringGrid7->item(2, 2)->text(), QStringLiteral("100"));
        QCOMPARE(w->Image11->image(), chart);

        for (int r = 0; r < 11; ++r)
            w->StringGrid7->item(r, 2)->setText(QString());
        w->Image11->image().fill(Qt::white);
        w->ComboBox1->setCurrentIndex(0);
        QCOMPARE(s.CurrentExperiment, 1);
        QCOMPARE(forms().form5->windowTitle(), QStringLiteral("Редактирование сети (Опыт N1)"));
        QCOMPARE(w->Edit1->text(), QStringLiteral("99999")); // the largest K, not the last one
        QCOMPARE(w->Edit3->text(), QStringLiteral("10"));
        QCOMPARE(w->Edit2->text(), QStringLiteral("2"));
        QCOMPARE(s.SeriesLength[1], 3); // setting the rank text is no key press
        QCOMPARE(w->StringGrid7->item(2, 2)->text(), QStringLiteral("100"));
        QCOMPARE(pixel(w->Image11->image(), 324, 30), qRgb(0, 255, 0));
        QVERIFY(messages->texts.isEmpty());

        // an emptied series: K stays empty, grids and chart are not refilled
        QTest::keyClick(w->Edit2, Qt::Key_2);
        QCOMPARE(s.SeriesLength[1], 0);
        w->ComboBox1->setCurrentIndex(1);
        w->StringGrid7->item(2, 2)->setText(QStringLiteral("x"));
        w->ComboBox1->setCurrentIndex(0);
        QCOMPARE(w->Edit1->text(), QString());
        QCOMPARE(w->Edit3->text(), QStringLiteral("10"));
        QCOMPARE(w->StringGrid7->item(2, 2)->text(), QStringLiteral("x"));

        // a typed text that names no experiment keeps the current one
        w->ComboBox1->setEditText(QStringLiteral("Опыт N9"));
        QCOMPARE(s.CurrentExperiment, 1);
        QCOMPARE(forms().form5->windowTitle(), QStringLiteral("Редактирование сети (Опыт N1)"));
    }

    // The K field gets back the digits typed, small K values included.
    void restoredK_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::newRow("two digits") << "95";
        QTest::newRow("leading zero") << "05";
        QTest::newRow("one digit") << "9";
        QTest::newRow("five digits") << "12345";
        QTest::newRow("smallest") << "00005";
    }
    void restoredK()
    {
        QFETCH(QString, digits);
        chain();
        calculate(digits, QStringLiteral("3"), QStringLiteral("1"));
        w->ComboBox1->setCurrentIndex(1);
        w->ComboBox1->setCurrentIndex(0);
        QCOMPARE(w->Edit1->text(), digits);
        QVERIFY2(messages->texts.isEmpty(), qPrintable(messages->texts.join(QLatin1Char('|'))));
    }

    // The preview draws the links at half scale in red and places the
    // station triangles; ticks that find nothing new draw nothing.
    void planPreview()
    {
        network(1, {{200, 100}, {400, 300}, {0, 50}}, {{1, 2}});
        w->FormActivate();
        const QImage canvas = w->Label4->surface();
        QCOMPARE(pixel(canvas, 150, 100), qRgb(255, 0, 0)); // midpoint of (100, 50)–(200, 150)
        QCOMPARE(canvas.pixel(150, 60), qRgba(0, 0, 0, 0));
        QVERIFY(w->stationImage(1)->isVisibleTo(w));
        QCOMPARE(w->stationImage(1)->pos(), QPoint(85, 35));
        QCOMPARE(w->stationImage(2)->pos(), QPoint(185, 135));
        QVERIFY(!w->stationImage(3)->isVisibleTo(w)); // x = 0 is not shown
        QVERIFY(!w->stationImage(4)->isVisibleTo(w));

        const int draws = w->previewDraws();
        w->Timer1Timer();
        w->Timer1Timer();
        QCOMPARE(w->previewDraws(), draws);

        // a removed link stays until the preview is repainted
        theStore().Adjacency[1][1][2] = theStore().Adjacency[1][2][1] = 0;
        w->Timer1Timer();
        QCOMPARE(w->previewDraws(), draws + 1);
        QCOMPARE(pixel(w->Label4->surface(), 150, 100), qRgb(255, 0, 0));
        w->FormActivate();
        QCOMPARE(w->Label4->surface().pixel(150, 100), qRgba(0, 0, 0, 0));

        // another experiment's plan after a switch
        network(2, {{300, 300}}, {});
        w->ComboBox1->setCurrentIndex(1);
        w->Timer1Timer();
        QVERIFY(w->stationImage(1)->isVisibleTo(w));
        QCOMPARE(w->stationImage(1)->pos(), QPoint(135, 135));
        QVERIFY(!w->stationImage(2)->isVisibleTo(w));
    }

    void matrixButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("grid");
        QTest::newRow("Button5") << 5 << "Матрица расстояний" << 1;
        QTest::newRow("Button6") << 6 << "Матрица коэф-тов гот-ти" << 3;
        QTest::newRow("Button1") << 1 << "Матрица испытаний" << 5;
        QTest::newRow("Button7") << 7 << "Возведённая в ранг" << 6;
        QTest::newRow("Button8") << 8 << "Кол-во связей" << 7;
        QTest::newRow("Button4") << 4 << "Матрица смежности" << 2;
    }
    void matrixButtons()
    {
        QFETCH(int, button);
        QFETCH(QString, caption);
        QFETCH(int, grid);
        const QMap<int, QPushButton *> buttons{{4, w->Button4}, {5, w->Button5}, {6, w->Button6},
                                               {1, w->Button1}, {7, w->Button7}, {8, w->Button8}};
        const QMap<int, QTableWidget *> grids{{1, w->StringGrid1}, {2, w->StringGrid2}, {3, w->StringGrid3},
                                              {5, w->StringGrid5}, {6, w->StringGrid6}, {7, w->StringGrid7}};
        QTest::mouseClick(buttons[button], Qt::LeftButton);
        QCOMPARE(w->Label2->text(), caption);
        for (auto it = grids.begin(); it != grids.end(); ++it)
            QCOMPARE(it.value()->isVisibleTo(w), it.key() == grid);
        if (button == 4)
            QCOMPARE(textColour(w->Button4), QColor(128, 128, 128));
    }

    // The combined link table: headers mint, availabilities light aqua,
    // lengths light green, the diagonal plain gray without text.
    void linkTableColours()
    {
        chain();
        calculate(QStringLiteral("99999"), QStringLiteral("10"), QStringLiteral("2"));
        const QImage shot = w->StringGrid4->grab().toImage();
        auto inside = [&](int column, int row, int dx, int dy) {
            const QRect r = w->StringGrid4->visualItemRect(w->StringGrid4->item(row, column));
            const QPoint p = r.topLeft() + QPoint(w->StringGrid4->frameWidth() + dx, w->StringGrid4->frameWidth() + dy);
            return pixel(shot, p.x(), p.y());
        };
        QCOMPARE(inside(0, 3, 25, 11), qRgb(155, 255, 200));
        QCOMPARE(inside(4, 0, 25, 11), qRgb(155, 255, 200));
        QCOMPARE(inside(2, 1, 25, 11), qRgb(81, 255, 255));
        QCOMPARE(inside(1, 2, 25, 11), qRgb(98, 255, 98));
        // the diagonal cell holds a text but shows none
        QVERIFY(!w->StringGrid4->item(1, 1)->text().isEmpty());
        for (int dx = 1; dx < 28; ++dx)
            for (int dy = 1; dy < 13; ++dy)
                QCOMPARE(inside(1, 1, dx, dy), qRgb(128, 128, 128));
        // text in black at the top left of a length cell
        bool black = false;
        for (int dx = 0; dx < 28 && !black; ++dx)
            for (int dy = 0; dy < 13 && !black; ++dy)
                black = qGray(inside(1, 2, dx, dy)) < 60;
        QVERIFY(black);
    }
};

QTEST_MAIN(TestWork)
#include "tst_work.moc"
