// The method page's ways in from the key help window, and what the page
// says of the windows: the algorithm's six steps, the keys of the key help,
// and the messages the windows give.
#include "common/core/cp1251.h"
#include "common/gui/clicklabel.h"
#include "common/tests/pagewidth.h"
#include "common/web/pagewindow.h"
#include "common/web/websetup.h"
#include "windows/tests/labfixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace channelplanlab;

namespace {

QString pageText()
{
    QFile f(QFINDTESTDATA("../../../data/prk/metoda.htm"));
    return f.open(QIODevice::ReadOnly) ? Cp1251::decode(f.readAll()) : QString();
}

// The text of the element with this id, or a null string.
QString figure(const QString &page, const char *id)
{
    const QRegularExpression re(QStringLiteral("id=\"%1\">([^<]*)<").arg(QString::fromLatin1(id)));
    const QRegularExpressionMatch m = re.match(page);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

class TestMethodPage : public QObject {
    Q_OBJECT
public:
    static void initMain() { WebSetup::prepareBeforeApplication(); }

private slots:
    void initTestCase()
    {
        useRunFolder();
        m_page = pageText();
        QVERIFY(m_page.contains(QStringLiteral("Методические указания")));
    }
    void helpButtonOpensThePage_data();
    void helpButtonOpensThePage();
    void pageFollowsTheHelpWindows();
    void pageQuotesTheWindows();

private:
    QString m_page;
};

void TestMethodPage::helpButtonOpensThePage_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("clicked") << false;
    QTest::newRow("Tab and Return") << true;
}

void TestMethodPage::helpButtonOpensThePage()
{
    QFETCH(bool, byKeys);
    Lab lab;
    QVERIFY(lab.opened());
    PageWindow page(QStringLiteral("Методические указания"));
    lab.form2.setMethodPage(&page, &lab.form1);
    QVERIFY(press(Qt::Key_F1));
    TForm2 &help = lab.form2;
    QVERIFY(QTest::qWaitForWindowActive(&help));
    // the key help keeps its text; the button stands under it, in the window
    QCOMPARE(help.Label1->text(), TForm2::helpText());
    ClickLabel *button = help.MethodButton;
    QCOMPARE(button->text(), QStringLiteral("Методические указания"));
    QVERIFY(button->isVisible());
    QVERIFY(button->y() >= help.Label1->geometry().bottom());
    QVERIFY(help.rect().contains(button->geometry()));
    QVERIFY(!page.isVisible());
    QVERIFY(!page.view()->engineCreated());

    QSignalSpy loaded(page.view(), &PageView::pageLoaded);
    if (byKeys) {
        // F4 still opens the algorithm wherever the focus is in the key help
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(press(Qt::Key_F4));
        QVERIFY(lab.form3.isVisible());
        QVERIFY(Lab::activate(&help));
        if (!button->hasFocus())
            QVERIFY(press(Qt::Key_Tab));
        QVERIFY(button->hasFocus());
        QVERIFY(press(Qt::Key_Return));
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QVERIFY(page.isVisible());
    QCOMPARE(page.view()->shownPath(), QDir::currentPath() + QStringLiteral("/prk/metoda.htm"));
    QVERIFY(!page.isModal());
    QVERIFY(lab.form1.isEnabled() && lab.form1.isVisible());
    QCOMPARE(page.frameGeometry().topLeft(),
             PageWindow::placeBeside(lab.form1.frameGeometry(), lab.form1.screen()->availableGeometry()).topLeft());
    const PageWidth::Measure width = PageWidth::measure(page.view(), loaded);
    QVERIFY2(width.view > 0 && width.content <= width.view,
             qPrintable(QStringLiteral("page %1 px in %2 px: %3").arg(width.content).arg(width.view).arg(width.widest)));
    QVERIFY(lab.rec.texts.isEmpty());

    QVERIFY(Lab::activate(&page));
    QVERIFY(press(Qt::Key_Escape));
    QVERIFY(!page.isVisible());
}

// The six steps of the algorithm window are the page's headings, and every
// key of the key help is named on the page.
void TestMethodPage::pageFollowsTheHelpWindows()
{
    const QStringList steps = TForm3::algorithmText().split(QStringLiteral("\r\n"));
    QCOMPARE(steps.size(), 6);
    for (const QString &step : steps)
        QVERIFY2(m_page.contains(QStringLiteral("<h3>%1</h3>").arg(step)), qPrintable(step));
    const QRegularExpression keyLine(QStringLiteral("^([A-Z0-9, ]+) - "));
    for (const QString &line : TForm2::helpText().split(QStringLiteral("\r\n"))) {
        const QRegularExpressionMatch m = keyLine.match(line);
        if (!m.hasMatch() || line.startsWith(QStringLiteral("UP")))
            continue; // the arrows are "стрелки" on the page
        const QString key = m.captured(1);
        QVERIFY2(m_page.contains(QStringLiteral("<span class=\"key\">%1</span>").arg(key)), qPrintable(key));
    }
}

// The messages of the windows the page quotes, on the graph of its example.
void TestMethodPage::pageQuotesTheWindows()
{
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(lab.addNode(50, 50));
    QVERIFY(lab.addNode(200, 50));
    QVERIFY(lab.addNode(200, 200));
    QVERIFY(lab.addNode(50, 200));
    // a node too close
    QVERIFY(lab.moveTo(100, 100));
    QVERIFY(press(Qt::Key_Space));
    QCOMPARE(lab.rec.texts, QStringList{figure(m_page, "msg-too-close")});
    lab.rec.texts.clear();
    // the start of a link, by INSERT and by L, the key the page names beside it
    QVERIFY(m_page.contains(QStringLiteral("<span class=\"key\">L</span>")));
    QVERIFY(lab.at(1));
    QVERIFY(press(Qt::Key_L));
    QCOMPARE(lab.form1.Label1->text(), figure(m_page, "msg-start"));
    QVERIFY(press(Qt::Key_Home));
    QCOMPARE(lab.form1.Label1->text(), QString());
    QVERIFY(press(Qt::Key_Insert));
    QCOMPARE(lab.form1.Label1->text(), figure(m_page, "msg-start"));
    QVERIFY(lab.at(3));
    QVERIFY(press(Qt::Key_Insert));
    // a weight for a link that is not there: column 2, row 4
    QVERIFY(lab.weight(4, 2, 5));
    QCOMPARE(lab.rec.texts, QStringList{figure(m_page, "msg-no-link-weight")});
    lab.rec.texts.clear();
    // a requirement in the mirrored cell of the pair 1 -> 3
    QVERIFY(lab.path({1, 3}));
    QVERIFY(lab.requirement(3, 1, 5));
    QCOMPARE(lab.rec.texts, QStringList{figure(m_page, "msg-no-pair")});
}

QTEST_MAIN(TestMethodPage)
#include "tst_methodpage.moc"
