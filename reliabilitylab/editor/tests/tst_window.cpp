// The editor window driven offscreen with real mouse events.
#include "common/core/messages.h"
#include "common/gui/persistentcanvas.h"
#include "editor/planpanel.h"
#include "editor/tform5.h"
#include "editor/tform6.h"
#include "common/gui/accessibility.h"
#include "windows/tests/labfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>
#include <memory>

using namespace reliabilitylab;
using namespace reliabilitylab::testing;

namespace {

// The station mode texts in the order of Label1 to Label4, the same order hintLines() returns, so
// the whole list is compared at once.
const QString kStationHints[] = {
    QStringLiteral("Режим добавления станций"),
    QStringLiteral("Левая кнопка мышки - добавить станцию"),
    QStringLiteral("Правая кнопка мышки - удалить станцию"),
    QStringLiteral("При удалении станции, её соед. пути - удаляются"),
};
// Link mode has three lines. The empty fourth makes the comparison fail if the last station text
// is left standing.
const QString kLinkHints[] = {
    QStringLiteral("Режим добавления соед. путей"),
    QStringLiteral("1. Нажмите левой кнопкой мышки на первую станцию"),
    QStringLiteral("2. Нажмите левой кнопкой мышки на вторую станцию"),
    QString(),
};

// Writes a station straight into the store, past the window. Stations count from 1, so the raised
// count is also the new station's index. Nothing is placed or drawn by this; the window picks it
// up when it opens or at a later tick.
void addStation(int e, int x, int y)
{
    ExperimentStore &s = theStore();
    const int n = ++s.StationCount[e];
    s.StationX[e][n] = x;
    s.StationY[e][n] = y;
}

// Sets both halves of the matrix, as a link has no direction. The stations are not checked, so add
// them first.
void addLink(int e, int i, int j)
{
    theStore().Adjacency[e][i][j] = theStore().Adjacency[e][j][i] = 1;
}

} // namespace

class TestEditorWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensInStationModeAndDrawsTheStoredPlan();
    void stationPressesThroughThePictures();
    void doubleClickCountsAsTwoPresses();
    void linkModeCursorsAndLines();
    void linkModeNeedsTwoStations();
    void finish_data();
    void finish();
    void hintBoxAndHintCloseBox();
    void copyPanel();
    void badPictureIsReportedAndStoodIn_data();
    void badPictureIsReportedAndStoodIn();
    void cursorsAreOurPictures();
    void switchedExperimentLeavesNoOldLines();
    void planByKeys();
    void hintMakesWayForTheKeyCursor();

private:
    void clickPlan(Qt::MouseButton button, QPoint at);
    void clickControl(QWidget *control);
    // Reads the surface's own pixels, which equal plan pixels only at a device pixel ratio of 1.
    // Transparent means that no line is drawn there.
    QColor canvasAt(int x, int y) const { return ed->Label1->surface().pixelColor(x, y); }
    QStringList hintLines() const
    {
        return {hint->Label1->text(), hint->Label2->text(), hint->Label3->text(),
                hint->Label4->text()};
    }

    QString m_runDir;
    std::unique_ptr<EditorWindows> m_editor;
    // These three point into m_editor and own nothing; they are valid from init() to cleanup().
    TForm6 *hint = nullptr;
    TForm5 *ed = nullptr;
    Messages::Recorder *messages = nullptr;
};

// Stops the run at the start if the run folder lacks the pictures, instead of letting each test
// fail for its own reason.
void TestEditorWindow::initTestCase()
{
    m_runDir = runDir();
    QVERIFY2(QFile::exists(m_runDir + "/images/ats/10ch.bmp"), qPrintable(m_runDir));
}

// Runs before each test. The tests add stations from number 1 on and compare absolute counts, so
// they rely on a plan that is empty at this point.
void TestEditorWindow::init()
{
    m_editor = std::make_unique<EditorWindows>(m_runDir);
    hint = &m_editor->hint;
    ed = &m_editor->ed;
    messages = &m_editor->messages;
}

void TestEditorWindow::cleanup()
{
    // Destroys the windows and the recorder, after which the borrowed pointers dangle until they
    // are nulled below.
    m_editor.reset();
    hint = nullptr;
    ed = nullptr;
    messages = nullptr;
}


// A press and release delivered to the window, which hands it to the control
// under the point.
void TestEditorWindow::clickPlan(Qt::MouseButton button, QPoint at)
{
    // mapTo turns plan coordinates into window coordinates. Going through the window rather than
    // the panel lets a station picture lying over the plan take part in the delivery.
    QTest::mouseClick(ed->windowHandle(), button, {}, ed->Panel1->mapTo(ed, at));
}

void TestEditorWindow::clickControl(QWidget *control)
{
    // Presses 8 pixels from the left edge at mid height, which falls on the indicator of a check
    // box or radio button rather than on the empty space to the right of its text.
    QTest::mouseClick(ed->windowHandle(), Qt::LeftButton, {},
                      control->mapTo(ed, QPoint(8, control->height() / 2)));
}

void TestEditorWindow::opensInStationModeAndDrawsTheStoredPlan()
{
    addStation(1, 100, 100);
    addStation(1, 300, 100);
    addStation(1, 300, 300);
    addLink(1, 1, 2);
    addLink(1, 2, 3);
    QCOMPARE(ed->Timer1->interval(), 10000);
    QVERIFY(ed->Timer1->isActive());
    // A different text is put in beforehand, so reading \"Опыт N1\" later shows that opening the
    // editor resets the field.
    ed->ComboBox1->setEditText(QStringLiteral("Опыт N3"));
    QVERIFY(m_editor->open());
    ed->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ed));
    // The interval has dropped from 10000 to 100 ms now that the window is open and active.
    QCOMPARE(ed->Timer1->interval(), 100);
    QCOMPARE(ed->ComboBox1->currentText(), QStringLiteral("Опыт N1"));

    // Each link is probed at its midpoint: 1 to 2 at (200, 100), 2 to 3 at (300, 200). The line is
    // drawn by the running timer, so up to a second, about ten ticks, is allowed.
    QTRY_COMPARE_WITH_TIMEOUT(canvasAt(200, 100), QColor(Qt::red), 1000);
    QCOMPARE(canvasAt(300, 200), QColor(Qt::red));
    QCOMPARE(canvasAt(200, 200), QColor(Qt::transparent)); // 1 and 3 are not joined
    // A picture is 31 pixels wide and centred on its station: 300 − 15 = 285.
    QCOMPARE(ed->stationImage(3)->geometry(), QRect(285, 285, 31, 31));
    QVERIFY(ed->stationImage(3)->isVisible());
    QVERIFY(!ed->stationImage(4)->isVisible());
    // The state is checked for all ten pictures, including the seven that have no station here.
    for (int k = 1; k <= 10; ++k)
        QCOMPARE(ed->pictureState(k), EditorView::Normal);
    QVERIFY(ed->RadioButton1->isChecked());
    QCOMPARE(hintLines(), QStringList(std::begin(kStationHints), std::end(kStationHints)));

    // Activated again (after a message box, say): the copy field reads "Опыт N1".
    ed->ComboBox1->setEditText(QStringLiteral("Опыт N2"));
    hint->Label1->setText(QString()); // so that activating the hint is visible
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    ed->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ed));
    QCOMPARE(ed->ComboBox1->currentText(), QStringLiteral("Опыт N1"));
}

void TestEditorWindow::stationPressesThroughThePictures()
{
    QVERIFY(m_editor->open());
    clickPlan(Qt::LeftButton, QPoint(100, 100));
    clickPlan(Qt::LeftButton, QPoint(200, 100));
    QCOMPARE(theStore().StationCount[1], 2);
    QLabel *one = ed->stationImage(1);
    QVERIFY(one->isVisible());
    QCOMPARE(one->geometry(), QRect(85, 85, 31, 31));

    // Pick 1 by pressing on its picture; the chosen picture is shown.
    clickPlan(Qt::LeftButton, QPoint(110, 90));
    // The point (110, 90) is off the centre but inside picture 1, which covers 85 to 115 both
    // ways, so the press picks the station instead of adding a third.
    QCOMPARE(theEditorState().PickedStation, 1);
    QCOMPARE(ed->pictureState(1), EditorView::Chosen);
    // QImage equality also compares the format, so the file's image is converted to the pixmap's
    // format first.
    QCOMPARE(one->pixmap().toImage(),
             QImage(m_runDir + "/images/ats/1ch.bmp").convertToFormat(one->pixmap().toImage().format()));

    // Move it.
    clickPlan(Qt::LeftButton, QPoint(100, 300));
    // With a station picked, a left press on a free spot moves it there, and the pick is dropped.
    QCOMPARE(one->geometry(), QRect(85, 285, 31, 31));
    QCOMPARE(ed->pictureState(1), EditorView::Normal);

    // Remove 1 by a right press on its picture: old 2 becomes 1.
    clickPlan(Qt::RightButton, QPoint(100, 300));
    QCOMPARE(theStore().StationCount[1], 1);
    // The label belongs to number 1, not to a particular station. After the renumbering it stands
    // where old station 2 was: 200 − 15 = 185 and 100 − 15 = 85.
    QCOMPARE(one->geometry(), QRect(185, 85, 31, 31));
    QVERIFY(!ed->stationImage(2)->isVisible());

    // The middle button does nothing.
    clickPlan(Qt::MiddleButton, QPoint(400, 400));
    QCOMPARE(theStore().StationCount[1], 1);
}

void TestEditorWindow::doubleClickCountsAsTwoPresses()
{
    addStation(1, 100, 100);
    addStation(1, 300, 100);
    QVERIFY(m_editor->open());
    // Works only because two stations were added above; with fewer the switch to links is refused.
    clickControl(ed->RadioButton2);
    QVERIFY(!theStore().EditorStationMode);
    // Qt reports the second press as a double click, and QWidget's default handler for that calls
    // mousePressEvent, so PlanPanel sees two presses.
    QTest::mouseDClick(ed->windowHandle(), Qt::LeftButton, {},
                       ed->Panel1->mapTo(ed, QPoint(100, 100)));
    // Start and end on the same station: no link, nothing pending.
    QCOMPARE(theStore().PendingLinkStart, 0);
    QCOMPARE(ed->planCursor(), crDefault);
}

void TestEditorWindow::linkModeCursorsAndLines()
{
    addStation(1, 100, 100);
    addStation(1, 300, 100);
    addStation(1, 300, 300);
    // This link's midpoint (300, 200) is watched through the whole test: it stays red while a link
    // is added and clears when one is removed.
    addLink(1, 2, 3);
    QVERIFY(m_editor->open());
    // Calling the tick handler directly draws the lines now, without waiting for the interval.
    ed->Timer1Timer();
    QCOMPARE(canvasAt(300, 200), QColor(Qt::red));

    clickControl(ed->RadioButton2);
    QVERIFY(ed->RadioButton2->isChecked());
    QVERIFY(!theStore().EditorStationMode);
    QCOMPARE(hintLines(), QStringList(std::begin(kLinkHints), std::end(kLinkHints)));

    // Left, left: a link; its line comes with the next tick and nothing is wiped.
    clickPlan(Qt::LeftButton, QPoint(100, 100));
    QCOMPARE(ed->planCursor(), crAdd);
    // Qt sets this attribute when a widget is given a cursor of its own.
    QVERIFY(ed->Panel1->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(ed->Panel1->cursor().hotSpot(), QPoint(0, 0));
    QCOMPARE(ed->pictureState(1), EditorView::Chosen);
    clickPlan(Qt::LeftButton, QPoint(300, 100));
    QCOMPARE(theStore().Adjacency[1][1][2], 1);
    QCOMPARE(ed->planCursor(), crDefault);
    // The attribute is gone, so the cursor was unset and the panel takes its parent's again,
    // rather than being given an ordinary arrow of its own.
    QVERIFY(!ed->Panel1->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(ed->pictureState(1), EditorView::Normal);
    QCOMPARE(canvasAt(300, 200), QColor(Qt::red));
    // The link is already in the store but its line is not yet on the canvas: adding leaves
    // drawing to the next tick.
    QCOMPARE(canvasAt(200, 100), QColor(Qt::transparent));
    ed->Timer1Timer();
    QCOMPARE(canvasAt(200, 100), QColor(Qt::red));

    // Right, right: the link goes, every line is wiped at once, the rest come back.
    clickPlan(Qt::RightButton, QPoint(300, 300));
    QCOMPARE(ed->planCursor(), crDel);
    QCOMPARE(ed->Panel1->cursor().hotSpot(), QPoint(2, 3));
    clickPlan(Qt::RightButton, QPoint(300, 100));
    QCOMPARE(theStore().Adjacency[1][2][3], 0);
    // Link 1 to 2 still exists, yet its line is gone too: removal clears the whole surface, and
    // the next tick redraws what remains.
    QCOMPARE(canvasAt(200, 100), QColor(Qt::transparent));
    QCOMPARE(canvasAt(300, 200), QColor(Qt::transparent));
    ed->Timer1Timer();
    QCOMPARE(canvasAt(200, 100), QColor(Qt::red));
    QCOMPARE(canvasAt(300, 200), QColor(Qt::transparent));

    // Back to station mode: nothing pending, station texts.
    clickPlan(Qt::LeftButton, QPoint(100, 100));
    // The press before this left a link half made; changing the mode must drop it along with its
    // cursor and chosen picture.
    clickControl(ed->RadioButton1);
    QCOMPARE(theStore().PendingLinkStart, 0);
    QCOMPARE(ed->planCursor(), crDefault);
    QCOMPARE(ed->pictureState(1), EditorView::Normal);
    QVERIFY(theStore().EditorStationMode);
    QCOMPARE(hintLines(), QStringList(std::begin(kStationHints), std::end(kStationHints)));
    QVERIFY(messages->texts.isEmpty());
}

void TestEditorWindow::linkModeNeedsTwoStations()
{
    addStation(1, 100, 100);
    QVERIFY(m_editor->open());
    clickControl(ed->RadioButton2);
    QCOMPARE(messages->texts, QStringList{QStringLiteral("Нечего соединять!")});
    QCOMPARE(messages->kinds.value(0), Messages::Kind::Info);
    // A refusal puts the radio buttons, the stored mode and the hint texts back to station mode,
    // so the four must be kept in step.
    QVERIFY(ed->RadioButton1->isChecked());
    QVERIFY(!ed->RadioButton2->isChecked());
    QVERIFY(theStore().EditorStationMode);
    QCOMPARE(hintLines(), QStringList(std::begin(kStationHints), std::end(kStationHints)));
}

void TestEditorWindow::finish_data()
{
    // Two stations is the smallest plan that may be finished; the rows stand on both sides of that
    // limit and at its ends, 0 and 10.
    QTest::addColumn<int>("stations");
    QTest::addColumn<bool>("closes");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("one") << 1 << false;
    QTest::newRow("two") << 2 << true;
    QTest::newRow("ten") << 10 << true;
}

void TestEditorWindow::finish()
{
    QFETCH(int, stations);
    QFETCH(bool, closes);
    // Stations stand 50 pixels apart, from x = 50 to 500 for ten, so the 31-pixel pictures do not
    // overlap.
    for (int k = 0; k < stations; ++k)
        addStation(1, 50 + 50 * k, 100);
    QVERIFY(m_editor->open());
    // When the editor is to close, the hint is opened first so that its disappearance can be seen.
    // When it is to stay, the hint starts hidden and the button itself must bring it up.
    if (closes) {
        clickControl(ed->CheckBox1);
        QVERIFY(hint->isVisible());
    }
    clickControl(ed->Button1);
    QCOMPARE(ed->isVisible(), !closes);
    QCOMPARE(hint->isVisible(), !closes);
    QCOMPARE(hint->isEnabled(), !closes);
    QCOMPARE(ed->CheckBox1->isChecked(), !closes);
    if (!closes) {
        QStringList lines(std::begin(kStationHints), std::end(kStationHints));
        // The refusal replaces the first line alone; the other three keep the station texts.
        lines[0] = QStringLiteral("Создайте хотябы 2 станции");
        QCOMPARE(hintLines(), lines);
    }
    QVERIFY(messages->texts.isEmpty());
}

void TestEditorWindow::hintBoxAndHintCloseBox()
{
    QVERIFY(m_editor->open());
    QVERIFY(!hint->isVisible());
    QVERIFY(!hint->isEnabled());
    clickControl(ed->CheckBox1);
    QVERIFY(hint->isVisible());
    QVERIFY(hint->isEnabled());
    QVERIFY(hint->windowFlags() & Qt::WindowStaysOnTopHint);
    // Moves the hint off its opening position, so the later comparison can tell a kept corner from
    // a reset one.
    hint->FormMouseMove();
    const QPoint corner = hint->pos();

    // Its own close box unchecks the box, which hides and disables it.
    QVERIFY(hint->close());
    QVERIFY(!ed->CheckBox1->isChecked());
    QVERIFY(!hint->isVisible());
    QVERIFY(!hint->isEnabled());

    // Shown again where it was last put, with the current mode's texts.
    clickControl(ed->RadioButton2); // no stations: refused, station texts again
    messages->clear();
    clickControl(ed->CheckBox1);
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->pos(), corner);
    QCOMPARE(hintLines(), QStringList(std::begin(kStationHints), std::end(kStationHints)));

    // The editor's close box closes the hint too.
    QVERIFY(ed->close());
    QVERIFY(!hint->isVisible());
    QVERIFY(!ed->CheckBox1->isChecked());
}

void TestEditorWindow::copyPanel()
{
    // The two experiments differ in station count, 1 against 3, so both a copy and a refused copy
    // show in StationCount[1].
    addStation(1, 50, 50);
    addStation(2, 100, 100);
    addStation(2, 300, 100);
    addStation(2, 300, 300);
    addLink(2, 1, 2);
    addLink(2, 2, 3);
    QVERIFY(m_editor->open());
    ed->Timer1Timer();

    // A text that names no experiment copies nothing.
    ed->ComboBox1->setEditText(QStringLiteral("Опыт N7"));
    clickControl(ed->Button2);
    QCOMPARE(theStore().StationCount[1], 1);

    ed->ComboBox1->setEditText(QStringLiteral("Опыт N2"));
    // The tick handler is not called after this, so the lines and pictures checked below must come
    // from the button's own handler.
    clickControl(ed->Button2);
    QCOMPARE(theStore().StationCount[1], 3);
    QCOMPARE(theStore().Adjacency[1][2][3], 1);
    QCOMPARE(theStore().StationX[1][3], 300);
    // Drawn and placed at once.
    QCOMPARE(canvasAt(200, 100), QColor(Qt::red));
    QCOMPARE(canvasAt(300, 200), QColor(Qt::red));
    QCOMPARE(ed->stationImage(3)->geometry(), QRect(285, 285, 31, 31));
    QVERIFY(ed->stationImage(3)->isVisible());
    QVERIFY(messages->texts.isEmpty());
}

// The kind selects how the file is spoiled, the cause is the text expected in the message.
// \"missing\" has no branch in the test, because the good copy is removed for every kind.
void TestEditorWindow::badPictureIsReportedAndStoodIn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause");
    QTest::newRow("missing") << "missing" << "файла нет";
    QTest::newRow("empty") << "empty" << "файл пуст";
    QTest::newRow("cut off") << "cut" << "файл повреждён";
    QTest::newRow("folder") << "folder" << "на месте файла папка";
    QTest::newRow("fifo") << "fifo" << "это не обычный файл, а канал (FIFO)";
}

// One bad picture among the ten: reported once an opening, with its cause;
// the other pictures load, the bad one is a numbered square, every station
// is shown.
void TestEditorWindow::badPictureIsReportedAndStoodIn()
{
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("images/ats"));
    // Works on a copy of all the pictures, so that one file can be spoiled while the run folder
    // stays untouched.
    for (const QString &name : QDir(m_runDir + "/images/ats").entryList(QDir::Files))
        QVERIFY(QFile::copy(m_runDir + "/images/ats/" + name, dir.path() + "/images/ats/" + name));
    const QString bad = dir.path() + "/images/ats/1.bmp";
    QVERIFY(QFile::remove(bad));
    if (kind == "empty") {
        QFile f(bad);
        // Opening for writing creates the file, and with nothing written it stays at zero bytes.
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == "cut") {
        QFile whole(m_runDir + "/images/ats/1.bmp");
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(whole.read(200));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(bad));
    } else if (kind == "fifo") {
        // A plain open of a FIFO for reading blocks until a writer appears, and none does here, so
        // a loader that did not check the file type would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(bad).constData(), 0644), 0);
    }
    // Set after the windows were built, so the spoiled folder takes effect with the next loading
    // of the pictures, the station switch below.
    theStore().WorkDir = dir.path();
    addStation(1, 100, 100);
    addStation(1, 200, 100);
    addStation(1, 300, 100);

    ed->RadioButton1Click();
    QCOMPARE(messages->texts,
             QStringList(QStringLiteral("Не удаётся открыть файл \"%1\": %2.").arg(bad, cause)));
    QCOMPARE(messages->kinds, QList<Messages::Kind>{Messages::Kind::Error});
    QVERIFY(m_editor->open());
    // the rest of the switch still happens
    QCOMPARE(hintLines().value(0), QStringLiteral("Режим добавления станций"));
    ed->Timer1Timer();
    for (int k = 1; k <= 3; ++k) {
        QLabel *img = ed->stationImage(k);
        QVERIFY(img->isVisible());
        QCOMPARE(img->geometry(), QRect(theStore().StationX[1][k] - 15, 85, 31, 31));
    }
    const QImage standIn = ed->stationImage(1)->pixmap().toImage();
    QCOMPARE(standIn.size(), QSize(31, 31));
    QCOMPARE(QColor(standIn.pixel(0, 0)), QColor(Qt::black));
    QCOMPARE(QColor(standIn.pixel(2, 2)), QColor(Qt::white));
    QCOMPARE(ed->stationImage(2)->pixmap().toImage(),
             QImage(m_runDir + "/images/ats/2.bmp").convertToFormat(standIn.format()));

    // The stand-in station is picked and moved like any other, and the bad
    // file, loaded again by each of these, is not told again while the
    // editor stays open: a box would take the press meant for the plan.
    messages->clear();
    clickPlan(Qt::LeftButton, QPoint(300, 100)); // picks 3, sets the others normal
    clickPlan(Qt::LeftButton, QPoint(100, 100)); // 1ch.bmp is sound
    QCOMPARE(theEditorState().PickedStation, 1);
    // No picture covers (150, 300), so this press moves the picked station 1 instead of picking
    // another.
    clickPlan(Qt::LeftButton, QPoint(150, 300));
    QCOMPARE(theStore().StationX[1][1], 150);
    ed->RadioButton1Click();
    QCOMPARE(messages->texts, QStringList());

    // Closed and opened again, the editor tells it once more, once.
    const QStringList once(QStringLiteral("Не удаётся открыть файл \"%1\": %2.").arg(bad, cause));
    // The once-only rule lasts for one opening: closing lets the same file be reported again.
    QVERIFY(ed->close());
    QVERIFY(m_editor->open());
    clickPlan(Qt::LeftButton, QPoint(300, 100));
    QCOMPARE(messages->texts, once);

    // A refused switch to links runs the station switch inside it.
    messages->clear();
    // Lowers the count directly in the store so that the switch to links is refused. The station
    // switch inside it meets the bad file again, but this opening has already told it, so the
    // refusal is the one message.
    theStore().StationCount[1] = 1;
    ed->RadioButton2->setChecked(true);
    QCOMPARE(messages->texts, QStringList(QStringLiteral("Нечего соединять!")));
}

void TestEditorWindow::cursorsAreOurPictures()
{
    struct Case {
        PlanCursor c;
        QPoint hot;
    };
    for (const Case c : {Case{crAdd, QPoint(0, 0)}, Case{crDel, QPoint(2, 3)}}) {
        const QCursor &cur = ed->cursorFor(c.c);
        QCOMPARE(cur.shape(), Qt::BitmapCursor);
        QCOMPARE(cur.hotSpot(), c.hot);
        // Converted to ARGB32 so that pixels compare directly with qRgb values, which are fully
        // opaque.
        const QImage img = cur.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(img.size(), QSize(32, 32));
        int black = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb p = img.pixel(x, y);
                // Each pixel is either fully transparent or solid black or white; a
                // half-transparent edge would fail here.
                QVERIFY(qAlpha(p) == 0 || p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255));
                black += p == qRgb(0, 0, 0);
            }
        // Guards against a blank or nearly empty picture, which would pass the colour check above.
        QVERIFY(black > 40);
        // The arrow's tip is at the hot spot.
        QCOMPARE(img.pixel(c.hot), qRgb(0, 0, 0));
    }
}

void TestEditorWindow::switchedExperimentLeavesNoOldLines()
{
    addStation(1, 100, 100);
    addStation(1, 300, 100);
    addLink(1, 1, 2);
    QVERIFY(m_editor->open());
    ed->Timer1Timer();
    QCOMPARE(canvasAt(200, 100), QColor(Qt::red));
    // Changes the experiment in the store without telling the window; the next tick has to notice
    // it, wipe the old line and hide the pictures, as experiment 2 has no stations.
    theStore().selectExperiment(2);
    ed->Timer1Timer();
    QCOMPARE(canvasAt(200, 100), QColor(Qt::transparent));
    QVERIFY(!ed->stationImage(1)->isVisible());
}

// The plan is a focus stop whose keys press at the plan cursor: a ring of
// four drawn and joined with no mouse, the refusals said.
void TestEditorWindow::planByKeys()
{
    QVERIFY(m_editor->open());
    ed->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ed));
    // the first stop of the window, before "Подсказка"; the cross only with the focus
    ed->CheckBox1->setFocus(Qt::TabFocusReason);
    QVERIFY(!ed->keyCursorShown());
    QTest::keyClick(ed->CheckBox1, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(ed->Label1->hasFocus());
    QVERIFY(ed->keyCursorShown());
    QCOMPARE(ed->keyCursor(), QPoint(395, 260));

    auto keys = [this](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
        for (const auto &k : list)
            QTest::keyClick(ed->Label1, k.first, k.second);
    };
    const Qt::KeyboardModifiers none, shift = Qt::ShiftModifier;
    keys({{Qt::Key_Space, none}});
    for (Qt::Key arrow : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) {
        for (int i = 0; i < 4; ++i)
            keys({{arrow, shift}});
        keys({{Qt::Key_Return, none}});
    }
    QCOMPARE(theStore().StationCount[1], 4);
    QCOMPARE(QPoint(theStore().StationX[1][3], theStore().StationY[1][3]), QPoint(495, 360));
    // Space held down presses once: the new station is not picked by its repeats
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(ed->Label1, &repeat);
    QCOMPARE(theEditorState().PickedStation, 0);
    QVERIFY(ed->stationImage(4)->isVisible());
    QCOMPARE(ed->lastSaid(), QStringLiteral("Станция 4 добавлена"));
    QCOMPARE(LabAccessibility::announcements(ed).value(3), QStringLiteral("Станция 4 добавлена"));

    // a refusal is said, and nothing changes
    keys({{Qt::Key_Right, shift}, {Qt::Key_Space, none}});
    QCOMPARE(ed->lastSaid(), QStringLiteral("Слишком близко к станции 4"));
    QCOMPARE(theStore().StationCount[1], 4);

    // links by numbers; the start shows as the mouse's does
    ed->RadioButton2->setChecked(true);
    QVERIFY(!theStore().EditorStationMode);
    keys({{Qt::Key_1, none}, {Qt::Key_Space, none}});
    QCOMPARE(ed->pictureState(1), EditorView::Chosen);
    QCOMPARE(ed->planCursor(), crAdd);
    QVERIFY(ed->planText().contains(QStringLiteral("Курсор на станции 1: 395, 260. Начало соединения: станция 1.")));
    keys({{Qt::Key_2, none}, {Qt::Key_Space, none}, {Qt::Key_Space, none}, {Qt::Key_3, none},
          {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space, none}, {Qt::Key_4, none},
          {Qt::Key_Space, none}, {Qt::Key_Space, none}, {Qt::Key_1, none}, {Qt::Key_Space, none}});
    for (const auto &[i, j] : {std::pair{1, 2}, {2, 3}, {3, 4}, {1, 4}})
        QCOMPARE(theStore().Adjacency[1][i][j], 1);
    QCOMPARE(theStore().Adjacency[1][1][3], 0);
    QCOMPARE(ed->planCursor(), crDefault);
    ed->Timer1Timer();
    QCOMPARE(canvasAt(445, 260), QColor(Qt::red));

    // one link removed by keys: a start, then Delete on the other end
    keys({{Qt::Key_3, none}, {Qt::Key_Space, none}, {Qt::Key_4, none}, {Qt::Key_Delete, none}});
    QCOMPARE(theStore().Adjacency[1][3][4], 0);
    QCOMPARE(canvasAt(445, 360), QColor(Qt::transparent)); // wiped at once
    // Escape drops a started link
    keys({{Qt::Key_2, none}, {Qt::Key_Space, none}, {Qt::Key_Escape, none}});
    QCOMPARE(theStore().PendingLinkStart, 0);
    QCOMPARE(ed->pictureState(2), EditorView::Normal);

    // Tab walks the stations, and past the last one leaves the plan
    keys({{Qt::Key_3, none}, {Qt::Key_Tab, none}});
    QCOMPARE(ed->keyCursor(), QPoint(395, 360));
    QVERIFY(ed->Label1->hasFocus());
    keys({{Qt::Key_Tab, none}});
    QVERIFY(ed->CheckBox1->hasFocus());
    QVERIFY(!ed->keyCursorShown());

    // station mode again: a station moved and one removed by keys
    ed->RadioButton1->setChecked(true);
    ed->Label1->setFocus(Qt::TabFocusReason);
    keys({{Qt::Key_2, none}, {Qt::Key_Space, none}, {Qt::Key_Up, shift}, {Qt::Key_Up, shift},
          {Qt::Key_Return, none}});
    QCOMPARE(QPoint(theStore().StationX[1][2], theStore().StationY[1][2]), QPoint(495, 210));
    QCOMPARE(ed->pictureState(2), EditorView::Normal);
    keys({{Qt::Key_1, none}, {Qt::Key_Delete, none}});
    QCOMPARE(theStore().StationCount[1], 3);
    QCOMPARE(theStore().Adjacency[1][1][2], 1); // old 2-3, renumbered
    keys({{Qt::Key_9, none}});
    QCOMPARE(ed->lastSaid(), QStringLiteral("Станции 9 нет"));
    QVERIFY(messages->texts.isEmpty());

    // the mouse does not take the focus, nor show the cross
    ed->CheckBox1->setFocus(Qt::TabFocusReason);
    clickPlan(Qt::LeftButton, QPoint(600, 450));
    QVERIFY(!ed->Label1->hasFocus());
    QVERIFY(!ed->keyCursorShown());
    // with the plan focused, a press hides the cross and the next key shows it
    ed->Label1->setFocus(Qt::TabFocusReason);
    keys({{Qt::Key_Home, none}});
    QVERIFY(ed->keyCursorShown());
    clickPlan(Qt::LeftButton, QPoint(650, 450));
    QVERIFY(ed->Label1->hasFocus());
    QVERIFY(!ed->keyCursorShown());
    keys({{Qt::Key_Left, none}});
    QVERIFY(ed->keyCursorShown());
}

void TestEditorWindow::hintMakesWayForTheKeyCursor()
{
    QVERIFY(m_editor->open());
    ed->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ed));
    ed->CheckBox1->setChecked(true);
    QVERIFY(hint->isVisible());
    ed->Label1->setFocus(Qt::TabFocusReason);
    // the hint over the point the cursor goes to next
    const QPoint to = ed->Panel1->mapToGlobal(ed->keyCursor() + QPoint(5, 0));
    hint->move(to - QPoint(50, 50));
    QTRY_VERIFY(hint->frameGeometry().contains(to));
    const QPoint before = hint->pos();
    QTest::keyClick(ed->Label1, Qt::Key_Right);
    QCOMPARE(hint->HintCorner, 1);
    QVERIFY(hint->pos() != before);
    // a move clear of it leaves it where it is
    const QPoint now = hint->pos();
    QTest::keyClick(ed->Label1, Qt::Key_Left);
    QCOMPARE(hint->HintCorner, hint->frameGeometry().contains(ed->Panel1->mapToGlobal(ed->keyCursor())) ? 2 : 1);
    if (hint->HintCorner == 1)
        QCOMPARE(hint->pos(), now);
}

QTEST_MAIN(TestEditorWindow)
#include "tst_window.moc"
