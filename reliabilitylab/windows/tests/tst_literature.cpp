/*
 * Drives the title window and the literature window by mouse clicks and checks which of them is
 * shown and enabled, and whether the second shows its picture or its list. Every test gets its own
 * LabWindows from init, and cleanup destroys it, so main() and about() are looked up anew through
 * forms() at each use. The global LiteratureShown is compared with the widgets' own state, as it
 * has to outlast closing and reopening the window. The recorder in the fixture shows whether a
 * message was asked on the way back.
 */
#include "windows/forms.h"
#include "common/core/messages.h"
#include "common/gui/clicklabel.h"
#include "common/gui/colours.h"
#include "windows/tform1.h"
#include "windows/tform3.h"
#include "common/web/websetup.h"
#include "windows/tests/labfixture.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

using namespace reliabilitylab;
using namespace reliabilitylab::testing;

class TestLiterature : public QObject {
    Q_OBJECT
public:
    static void initMain() { WebSetup::prepareBeforeApplication(); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensFromTitleScreenAlone();
    void listToggles();
    void noFocusFrameAfterTheMouse();
    void reopensAsLeft_data();
    void reopensAsLeft();
    void listShape();

private:
    TForm1 *main() const { return forms().form1; }
    TForm3 *about() const { return forms().form3; }
    // Near the top left corner; without a point, mouseClick would take the centre of the widget.
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }
    // Not simply the opposite of showsPicture: isVisible needs the whole window on screen, so both
    // are false while the window is closed.
    bool showsList() const
    {
        return about()->Memo1->isVisible() && about()->Label1->isVisible()
               && about()->Memo1->isEnabled() && about()->Label1->isEnabled()
               && about()->Image3->isHidden();
    }
    // The list must be disabled as well as hidden, so a list that is merely out of sight does not
    // pass.
    bool showsPicture() const
    {
        return about()->Memo1->isHidden() && about()->Label1->isHidden()
               && !about()->Memo1->isEnabled() && !about()->Label1->isEnabled()
               && about()->Image3->isVisible();
    }

    std::unique_ptr<LabWindows> m_lab;
    // Points into the fixture m_lab owns, so it is valid only between init and cleanup.
    Messages::Recorder *m_messages = nullptr;
};

void TestLiterature::initTestCase()
{
    enterRunDir();
}

void TestLiterature::init()
{
    m_lab = std::make_unique<LabWindows>(false);
    m_messages = &m_lab->messages;
    // The title window has to be on screen first, as the tests open the literature window by
    // clicking its Image3.
    main()->show();
}

void TestLiterature::cleanup()
{
    m_lab.reset();
    m_messages = nullptr;
}

void TestLiterature::opensFromTitleScreenAlone()
{
    TForm3 *f = about();
    QVERIFY(f->isHidden());
    QVERIFY(!f->isEnabled()); // enabled only by the main window
    QCOMPARE(f->size(), QSize(622, 490));
    // Equal limits mean the user cannot resize the window.
    QCOMPARE(f->minimumSize(), f->maximumSize());
    QCOMPARE(f->Image3->size(), QSize(614, 372));
    QCOMPARE(f->Image2->pixmap().size(), QSize(380, 35));
    QCOMPARE(f->Image1->pixmap().size(), QSize(180, 35));
    QCOMPARE(f->Image2->parentWidget(), f->Panel1);
    QCOMPARE(f->Image1->parentWidget(), f->Panel1);

    click(main()->Image3);
    // The two windows take turns: the one left is both hidden and disabled, and closing the second
    // brings the first back in both respects.
    QVERIFY(!main()->isVisible());
    QVERIFY(!main()->isEnabled());
    QVERIFY(f->isVisible());
    QVERIFY(f->isEnabled());
    QVERIFY(showsPicture());

    click(f->Image1);
    QVERIFY(f->isHidden());
    QVERIFY(!f->isEnabled());
    QVERIFY(main()->isVisible());
    QVERIFY(main()->isEnabled());
    // back on the title screen, nothing asked
    QVERIFY(main()->Image1->isVisible());
    QVERIFY(m_messages->texts.isEmpty());
}

void TestLiterature::listToggles()
{
    click(main()->Image3);
    // The window opens on the picture; each click on Image2 then swaps picture and list, and the
    // flag has to follow.
    QVERIFY(!LiteratureShown);
    click(about()->Image2);
    QVERIFY(LiteratureShown);
    QVERIFY(showsList());
    click(about()->Image2);
    QVERIFY(!LiteratureShown);
    QVERIFY(showsPicture());
}

// Click into the list, then the button: the list goes and the focus falls
// on the button, with no frame, as the mouse did it; the next key shows it.
void TestLiterature::noFocusFrameAfterTheMouse()
{
    click(main()->Image3);
    TForm3 *f = about();
    // hasFocus and focusWidget tell of the active window only, so the checks below need this
    // window active first.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    click(f->Image2);
    QVERIFY(showsList());
    // A text edit gets its mouse events through its viewport, while the focus goes to the edit
    // itself.
    QTest::mouseClick(f->Memo1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(f->Memo1->hasFocus());
    click(f->Image2);
    QVERIFY(showsPicture());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->Image2));
    QVERIFY(!f->Image2->focusFrameShown());
    // Shift alone is enough to count as use of the keyboard, and it does not press the button.
    QTest::keyClick(f->Image2, Qt::Key_Shift);
    QVERIFY(f->Image2->focusFrameShown());
}

// The choice of list or picture has to survive closing, whether by the window's own close picture
// or by the window system.
void TestLiterature::reopensAsLeft_data()
{
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<bool>("byWindowSystem");
    QTest::newRow("list, close picture") << true << false;
    QTest::newRow("picture, close picture") << false << false;
    QTest::newRow("list, window system close") << true << true;
}

void TestLiterature::reopensAsLeft()
{
    QFETCH(bool, listShown);
    QFETCH(bool, byWindowSystem);
    click(main()->Image3);
    if (listShown)
        click(about()->Image2);
    if (byWindowSystem)
        about()->close(); // comes back like the close picture
    else
        click(about()->Image1);
    QVERIFY(about()->isHidden());
    QVERIFY(main()->isVisible() && main()->isEnabled());
    QVERIFY(m_messages->texts.isEmpty()); // no exit question on the way back

    click(main()->Image3);
    // The flag and the widgets are both checked, since either could be right without the other.
    QCOMPARE(LiteratureShown, listShown);
    QVERIFY(listShown ? showsList() : showsPicture());
}

void TestLiterature::listShape()
{
    const QStringList lines = TForm3::literatureLines();
    // QCOMPARE leaves the test on a mismatch, so the fixed indices up to 22 further down are in
    // range.
    QCOMPARE(lines.size(), 23);
    // A plain text document has one block per line, empty lines included, so the memo holds as
    // many lines as the list.
    QCOMPARE(about()->Memo1->document()->blockCount(), 23);
    QVERIFY(about()->Memo1->isReadOnly());
    QCOMPARE(about()->Label1->text(), QStringLiteral("Список литературы рекомендованой к изучению:"));

    // three groups under heading lines (ending in a colon), empty lines between entries
    const QStringList headings = lines.filter(QRegularExpression(QStringLiteral(":$")));
    QVERIFY2(headings.size() >= 3, qPrintable(headings.join('|')));
    QCOMPARE(lines.first(), headings.first());
    QVERIFY(lines.count(QString()) >= 4);

    // the last group: a heading and five web addresses of example hosts
    const QRegularExpression address(
        QStringLiteral("^https?://(www\\.)?example\\.(org|com)(/\\S*)?$"));
    for (int i = 18; i < 23; ++i)
        QVERIFY2(address.match(lines[i]).hasMatch(), qPrintable(lines[i]));
    QVERIFY(lines[17].endsWith(':'));
    // no other line carries an address
    QCOMPARE(lines.filter(QStringLiteral("://")).size(), 5);
}

QTEST_MAIN(TestLiterature)
#include "tst_literature.moc"
