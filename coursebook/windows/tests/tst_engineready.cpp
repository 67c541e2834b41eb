#include "common/web/pageview.h"
#include "common/web/websetup.h"
#include "windows/tests/bookfixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

using namespace coursebook;

// The page engine is made ready on the menu, not on the title page, only once
// the student has given no input for 300 ms, and in the view that shows the
// first page.
class TestEngineReady : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PageView::setPrepareAhead(true); }
    void readyOnTheMenuAfterQuiet();
};

void TestEngineReady::readyOnTheMenuAfterQuiet()
{
    QDir::setCurrent(runDir());
    Book book;
    auto *view = book.w<PageView>("WebBrowser1");
    QTest::qWait(500);
    QVERIFY2(!view->engineCreated(), "made on the title page");

    QVERIFY(book.click("Image2")); // title page -> menu
    QElapsedTimer sinceInput;
    sinceInput.start();
    // a key 150 ms later puts the start off again
    QTest::qWait(150);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(book.w("SpeedButton7"), &key);
    sinceInput.restart();
    while (sinceInput.elapsed() < 250) {
        QVERIFY2(!view->engineCreated(), "made less than 300 ms after input");
        QTest::qWait(10);
    }
    QTRY_VERIFY_WITH_TIMEOUT(view->engineCreated(), 10000);
    QVERIFY(sinceInput.elapsed() >= 300);
    QCOMPARE(view->engine()->parentWidget(), view);

    // the first page is shown in the view made ready
    QWidget *ready = view->engine();
    QSignalSpy loaded(view, &PageView::pageLoaded);
    QVERIFY(book.click("SpeedButton7")); // "Теория"
    QVERIFY(book.click("SpeedButton1")); // "Глава 1"
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 20000);
    QCOMPARE(loaded.at(0).at(0).toBool(), true);
    QCOMPARE(view->engine(), ready);
}

int main(int argc, char **argv)
{
    WebSetup::prepareBeforeApplication();
    QApplication app(argc, argv);
    TestEngineReady test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_engineready.moc"
