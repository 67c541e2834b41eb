/*
 * Opens the textbook window once, goes to its theory panel, then clicks each chapter button and
 * compares the loaded page's width with the view's. The window is shared by all rows, so each
 * chapter loads in the view the previous one used. A hand-written main is needed because the web
 * setup has to come before QApplication.
 */
#include "common/gui/guisetup.h"
#include "common/tests/pagewidth.h"
#include "common/web/pageview.h"
#include "common/web/websetup.h"
#include "windows/tests/bookfixture.h"
#include "windows/tform1.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace coursebook;

// Every chapter page fits the textbook's page view: no horizontal scroll bar.
// Run at scale 1 and, by a second test entry, at scale 2.
class TestPageWidth : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void chapterFitsView_data();
    void chapterFitsView();

private:
    // Made in initTestCase and released in cleanupTestCase; the rows in between rely on the theory
    // panel being open.
    std::unique_ptr<Book> m_book;
};

void TestPageWidth::initTestCase()
{
    // The pages are looked for under the directory current at start-up.
    QDir::setCurrent(runDir());
    // Stops here if the run folder is wrong, before a window is made.
    QVERIFY2(QFile::exists("files/3/3..htm"), qPrintable(QDir::currentPath()));
    m_book = std::make_unique<Book>();
    QVERIFY(m_book->click("Image2"));       // title page -> menu
    QVERIFY(m_book->click("SpeedButton7")); // "Теория"
}

void TestPageWidth::cleanupTestCase()
{
    m_book.reset();
}

void TestPageWidth::chapterFitsView_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("Глава 1") << QByteArray("SpeedButton1");
    QTest::newRow("Глава 2") << QByteArray("SpeedButton2");
    QTest::newRow("Глава 3") << QByteArray("SpeedButton3");
}

void TestPageWidth::chapterFitsView()
{
    QFETCH(QByteArray, button);
    auto *view = m_book->w<PageView>("WebBrowser1");
    // The spy has to exist before the click, or an early load signal could be missed.
    QSignalSpy loaded(view, &PageView::pageLoaded);
    QVERIFY(m_book->click(button.constData()));
    const PageWidth::Measure m = PageWidth::measure(view, loaded);
    // With a width of 0 for both, the next check would pass without having measured anything.
    QVERIFY2(m.view > 0, qPrintable(view->shownPath()));
    QVERIFY2(m.content <= m.view, qPrintable(QStringLiteral("%1 px page in a %2 px view; %3")
                                                  .arg(m.content).arg(m.view).arg(m.widest)));
}

int main(int argc, char *argv[])
{
    WebSetup::prepareBeforeApplication();
    QApplication app(argc, argv);
    GuiSetup::installFontSubstitutes();
    TestPageWidth test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagewidth.moc"
