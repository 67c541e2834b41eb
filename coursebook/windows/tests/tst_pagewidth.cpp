#include "guisetup.h"
#include "pagewidth.h"
#include "pageview.h"
#include "tform1.h"
#include "websetup.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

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
    void click(const char *name);
    std::unique_ptr<TForm1> m_form;
};

void TestPageWidth::click(const char *name)
{
    auto *control = m_form->findChild<QWidget *>(QLatin1String(name));
    QVERIFY2(control && control->isVisible() && control->isEnabled(), name);
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

void TestPageWidth::initTestCase()
{
    // The pages are looked for under the directory current at start-up.
    QDir::setCurrent(qEnvironmentVariable("LAB_RUN_DIR"));
    QVERIFY2(QFile::exists("files/3/3..htm"), qPrintable(QDir::currentPath()));
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    click("Image2");       // title page -> menu
    click("SpeedButton7"); // "Теория"
}

void TestPageWidth::cleanupTestCase()
{
    m_form.reset();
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
    auto *view = m_form->findChild<PageView *>(QStringLiteral("WebBrowser1"));
    QVERIFY(view);
    QSignalSpy loaded(view, &PageView::pageLoaded);
    click(button.constData());
    const PageWidth::Measure m = PageWidth::measure(view, loaded);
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
