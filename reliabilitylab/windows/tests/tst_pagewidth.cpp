#include "forms.h"
#include "messages.h"
#include "pagewidth.h"
#include "pageview.h"
#include "shellwidgets.h"
#include "tform1.h"
#include "websetup.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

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
    Messages::Recorder *m_messages = nullptr;
};

void TestPageWidth::initTestCase()
{
    const QByteArray run = qgetenv("LAB_RUN_DIR");
    if (!run.isEmpty())
        QDir::setCurrent(QString::fromLocal8Bit(run));
    QVERIFY2(QFile::exists("Texts/1.htm"), qPrintable(QDir::currentPath()));
    m_messages = new Messages::Recorder(false);
    createAllForms();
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
    destroyAllForms();
    delete m_messages;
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
    MenuLabel *labels[] = {f->Label1, f->Label2, f->Label3};
    QSignalSpy loaded(f->WebBrowser1, &PageView::pageLoaded);
    click(labels[item - 1]);
    const PageWidth::Measure m = PageWidth::measure(f->WebBrowser1, loaded);
    QVERIFY2(m.view > 0, qPrintable(f->WebBrowser1->shownPath()));
    QVERIFY2(m.content <= m.view, qPrintable(QStringLiteral("%1 px page in a %2 px view; %3")
                                                  .arg(m.content).arg(m.view).arg(m.widest)));
    QVERIFY(m_messages->texts.isEmpty());
}

QTEST_MAIN(TestPageWidth)
#include "tst_pagewidth.moc"
