// F1 in the work window, the editor and the comparison window: the method
// page in a window of its own beside the work, at that window's section.
#include "windows/forms.h"
#include "common/core/cp1251.h"
#include "common/tests/pagewidth.h"
#include "common/web/pagewindow.h"
#include "common/web/pageview.h"
#include "common/web/websetup.h"
#include "editor/tform5.h"
#include "windows/tform1.h"
#include "windows/tform4.h"
#include "windows/tform7.h"
#include "windows/tests/labfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

using namespace reliabilitylab;
using namespace reliabilitylab::testing;

class TestMethodWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<LabWindows> lab;

public:
    static void initMain() { WebSetup::prepareBeforeApplication(); }

private slots:
    void initTestCase()
    {
        enterRunDir();
    }
    void init()
    {
        theStore().clearAll();
        lab = std::make_unique<LabWindows>();
        forms().form4->Timer1->stop();
    }
    void cleanup() { lab.reset(); }

    void f1OpensTheSection_data();
    void f1OpensTheSection();
    void placeBeside_data();
    void placeBeside();
};

void TestMethodWindow::f1OpensTheSection_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("section");
    QTest::newRow("work window") << 4 << QStringLiteral("work");
    QTest::newRow("editor") << 5 << QStringLiteral("editor");
    QTest::newRow("comparison") << 7 << QStringLiteral("comparison");
}

void TestMethodWindow::f1OpensTheSection()
{
    QFETCH(int, window);
    QFETCH(QString, section);
    Forms &f = forms();
    QWidget *w = window == 4 ? static_cast<QWidget *>(f.form4)
               : window == 5 ? static_cast<QWidget *>(f.form5)
                             : static_cast<QWidget *>(f.form7);
    QVERIFY(shown(f.form4));
    QVERIFY(shown(w));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    PageWindow *m = f.method;
    QVERIFY(m);
    QVERIFY(!m->isVisible());
    QVERIFY(!m->view()->engineCreated()); // nothing made before the first F1

    QSignalSpy loaded(m->view(), &PageView::pageLoaded);
    QTest::keyClick(w, Qt::Key_F1);
    QVERIFY(m->isVisible());
    QCOMPARE(m->windowTitle(), QStringLiteral("Методические указания"));
    // a window for a screen reader, named by its title
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(m);
    QVERIFY(a && a->role() == QAccessible::Window);
    QCOMPARE(a->text(QAccessible::Name), m->windowTitle());
    QCOMPARE(m->view()->shownPath(), QDir::currentPath() + QStringLiteral("/Texts/metoda.htm"));
    QCOMPARE(m->shownSection(), section);
    QVERIFY(m->view()->engineCreated());
    // the section is there on the page
    QFile page(m->view()->shownPath());
    QVERIFY(page.open(QIODevice::ReadOnly));
    QVERIFY(Cp1251::decode(page.readAll()).contains(QStringLiteral("id=\"%1\"").arg(section)));
    // beside the work, which goes on: no modal window, the opener answers
    QVERIFY(!m->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(w->isEnabled() && w->isVisible());
    QVERIFY(m->windowHandle() && m->windowHandle()->transientParent() == w->windowHandle());
    const QRect free = w->screen()->availableGeometry();
    QCOMPARE(m->frameGeometry().topLeft(), PageWindow::placeBeside(w->frameGeometry(), free).topLeft());
    QVERIFY(m->frameGeometry().intersects(free));
    // the page fits the window's width, however narrow the room beside is
    const PageWidth::Measure width = PageWidth::measure(m->view(), loaded);
    QVERIFY2(width.view > 0 && width.content <= width.view,
             qPrintable(QStringLiteral("page %1 px in %2 px: %3").arg(width.content).arg(width.view).arg(width.widest)));

    // Escape closes it, whatever has the focus inside
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m));
    QWidget *focus = m->focusWidget() ? m->focusWidget() : m;
    QTest::keyClick(focus, Qt::Key_Escape);
    QVERIFY(!m->isVisible());
    QVERIFY(w->isVisible()); // only the page window went
}

void TestMethodWindow::placeBeside_data()
{
    QTest::addColumn<QRect>("opener");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("place");
    // 1024 × 768, the work window centred: too little room, 420 at the right
    QTest::newRow("small screen") << QRect(112, 84, 800, 600) << QRect(0, 0, 1024, 768)
                                  << QRect(604, 0, 420, 768);
    // 1920 × 1080: the room right of the window, all of it
    QTest::newRow("wide screen") << QRect(560, 240, 800, 600) << QRect(0, 0, 1920, 1080)
                                 << QRect(1360, 0, 560, 1080);
    // a window moved to the right: the room on its left
    QTest::newRow("room on the left") << QRect(1100, 100, 800, 600) << QRect(0, 0, 1920, 1050)
                                      << QRect(0, 0, 1100, 1050);
    // a panel at the top: the free area starts lower
    QTest::newRow("free area") << QRect(112, 84, 800, 600) << QRect(0, 30, 1600, 870)
                               << QRect(912, 30, 688, 870);
}

void TestMethodWindow::placeBeside()
{
    QFETCH(QRect, opener);
    QFETCH(QRect, screen);
    QFETCH(QRect, place);
    QCOMPARE(PageWindow::placeBeside(opener, screen), place);
}

QTEST_MAIN(TestMethodWindow)
#include "tst_methodwindow.moc"
