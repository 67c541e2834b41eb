/*
 * Opens each page from the menu in the real web view and compares the width of its content with
 * the width of the view. The windows are built and the entry form is passed once, in initTestCase,
 * and all rows share that session, so the pages load one after another into the same view.
 */
#include "common/core/messages.h"
#include "common/gui/clicklabel.h"
#include "common/tests/pagewidth.h"
#include "common/web/pageview.h"
#include "common/web/websetup.h"
#include "windows/forms.h"
#include "windows/tests/labfixture.h"
#include "windows/tform1.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace reliabilitylab;
using namespace reliabilitylab::testing;

// Every page of the menu fits its view's width: no horizontal scroll bar.
// Run at scale 1 and, by a second test entry, at scale 2.
class TestPageWidth : public QObject {
    Q_OBJECT
public:
    static void initMain() { WebSetup::prepareBeforeApplication(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageFitsView_data();
    void pageFitsView();

private:
    TForm1 *form() const { return forms().form1; }
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }
    std::unique_ptr<LabWindows> m_lab;
};

void TestPageWidth::initTestCase()
{
    enterRunDir();
    if (QTest::currentTestFailed())
        return;
    // The pages are found relative to the run directory, so a wrong directory stops the test here,
    // naming the directory, and not later as a puzzling width.
    QVERIFY2(QFile::exists("Texts/1.htm"), qPrintable(QDir::currentPath()));
    m_lab = std::make_unique<LabWindows>(false);
    TForm1 *f = form();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    click(f->Image2);
    f->Edit1->setText(QStringLiteral("Сидорова"));
    f->Edit2->setText(QStringLiteral("ИКТ-21"));
    click(f->Image7);
    QVERIFY(f->GroupBox1->isVisible());
}

void TestPageWidth::cleanupTestCase()
{
    // Also runs when initTestCase stopped early; m_lab is then null and reset does nothing.
    m_lab.reset();
}

void TestPageWidth::pageFitsView_data()
{
    QTest::addColumn<int>("item");
    QTest::newRow("Основные понятия, 2.htm") << 1;
    QTest::newRow("Теория, 1.htm") << 2;
    QTest::newRow("Методические указания, metoda.htm") << 3;
}

void TestPageWidth::pageFitsView()
{
    QFETCH(int, item);
    TForm1 *f = form();
    ClickLabel *labels[] = {f->Label1, f->Label2, f->Label3};
    // The spy has to exist before the click, or a load finishing quickly could go uncounted.
    QSignalSpy loaded(f->WebBrowser1, &PageView::pageLoaded);
    click(labels[item - 1]);
    const PageWidth::Measure m = PageWidth::measure(f->WebBrowser1, loaded);
    // Checked first, because a measurement without a view width would make the next comparison
    // meaningless.
    QVERIFY2(m.view > 0, qPrintable(f->WebBrowser1->shownPath()));
    QVERIFY2(m.content <= m.view, qPrintable(QStringLiteral("%1 px page in a %2 px view; %3")
                                                  .arg(m.content).arg(m.view).arg(m.widest)));
    QVERIFY(m_lab->messages.texts.isEmpty());
}

QTEST_MAIN(TestPageWidth)
#include "tst_pagewidth.moc"
