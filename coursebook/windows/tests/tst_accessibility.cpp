// What assistive technologies are told of the textbook: every visible
// control of every panel has a role and a name, and a chapter's test is
// taken to its mark by Tab, Space and Enter alone.
#include "bookfixture.h"

#include "common/gui/accessibility.h"
#include "common/tests/accessibletree.h"
#include "common/web/websetup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>
#include <functional>

using namespace coursebook;

namespace {

// Presses Tab (or Shift+Tab) until target has the focus; false after max presses.
bool tabTo(QWidget *target, int max = 40, Qt::Key key = Qt::Key_Tab)
{
    for (int i = 0; i < max; ++i) {
        if (QApplication::focusWidget() == target)
            return true;
        QWidget *w = QApplication::focusWidget();
        QTest::keyClick(w ? w : target->window(), key);
    }
    return QApplication::focusWidget() == target;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
public:
    static void initMain() { WebSetup::prepareBeforeApplication(); }

private slots:
    void everyControlNamed_data();
    void everyControlNamed();
    void chapterTestByKeysAlone();
};

void TestAccessibility::everyControlNamed_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addRow("title") << QStringList{};
    QTest::addRow("menu") << QStringList{"Image2"};
    QTest::addRow("theory") << QStringList{"Image2", "SpeedButton7"};
    QTest::addRow("test, no chapter") << QStringList{"Image2", "SpeedButton8"};
    QTest::addRow("test, a question") << QStringList{"Image2", "SpeedButton8", "SpeedButton4"};
}

void TestAccessibility::everyControlNamed()
{
    QFETCH(QStringList, clicks);
    Surroundings around;
    Book book;
    for (const QString &c : clicks)
        QVERIFY(book.click(qPrintable(c)));
    // a window, so that a screen reader says it opened
    QCOMPARE(QAccessible::queryAccessibleInterface(book.operator->())->role(), QAccessible::Window);
    const QStringList faults = LabTesting::unnamedControls(book.operator->());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Title → menu → test → chapter 1 → every answer → the mark, by keys only.
void TestAccessibility::chapterTestByKeysAlone()
{
    Surroundings around;
    Book book;
    book->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(book.operator->()));
    QWidget *next = book.w("Image2");
    QVERIFY(tabTo(next));
    // the menu under the title page takes neither the focus nor keys
    QTRY_VERIFY(book.w("SpeedButton12"));
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(next, Qt::Key_Return);
    QVERIFY(!book.shown("Panel1"));
    QVERIFY(tabTo(book.w("SpeedButton8")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(book.shown("Panel2"));
    QVERIFY(tabTo(book.w("SpeedButton4")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(LabAccessibility::announcements(book.operator->()).constLast().startsWith(QStringLiteral("Вопрос номер 1. ")));
    QWidget *enter = book.w("BitBtntest");
    QVERIFY(enter->isVisible());
    QVERIFY(tabTo(enter));
    const int questions = 8; // chapter 1
    for (int k = 0; k < questions; ++k) {
        QCOMPARE(QApplication::focusWidget(), enter);
        // the answers come right before "Ввести"
        QTest::keyClick(enter, Qt::Key_Backtab);
        auto *answer = qobject_cast<QRadioButton *>(QApplication::focusWidget());
        QVERIFY(answer && answer->objectName().startsWith(QStringLiteral("RadioItem")));
        QTest::keyClick(answer, Qt::Key_Space);
        QVERIFY(answer->isChecked());
        QTest::keyClick(answer, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), enter);
        const int said = LabAccessibility::announcements(book.operator->()).size();
        QTest::keyClick(enter, Qt::Key_Space);
        // the verdict and the next question, once
        const QStringList heard = LabAccessibility::announcements(book.operator->());
        QCOMPARE(heard.size(), qMin(32, said + 1));
        const QString verdict = book.w<QLabel>("StaticText2")->text();
        if (k + 1 < questions) {
            QVERIFY2(heard.constLast().startsWith(verdict + QLatin1Char(' ')), qPrintable(heard.constLast()));
            QVERIFY2(heard.constLast().contains(QStringLiteral(" Вопрос номер %1. ").arg(k + 2)), qPrintable(heard.constLast()));
        }
    }
    QVERIFY(book.shown("Label41"));
    QVERIFY(book.w<QLabel>("Label41")->text().startsWith(QStringLiteral("Ошибок: ")));
    QCOMPARE(LabAccessibility::announcements(book.operator->()).constLast(),
             QStringLiteral("Выберите следующую главу ") + book.w<QLabel>("Label41")->text());
    // the other two chapters by the pointer: the mark is said at the end
    for (const char *chapter : {"SpeedButton5", "SpeedButton6"}) {
        book.w<QAbstractButton>(chapter)->click();
        for (int k = 0; k < 10 && book.w("RadioGroup1")->isVisible(); ++k) {
            book.w("RadioGroup1")->findChildren<QRadioButton *>().constFirst()->click();
            for (const char *input : {"BitBtntest", "BitBtn2", "BitBtn1"}) {
                if (book.w(input)->isVisible()) {
                    book.w<QAbstractButton>(input)->click();
                    break;
                }
            }
        }
    }
    const QString last = LabAccessibility::announcements(book.operator->()).constLast();
    QVERIFY2(last.startsWith(QStringLiteral("Ваша оценка: ")) && last.contains(QStringLiteral(" Ошибок: ")),
             qPrintable(last));
    QCOMPARE(last, book.w<QLabel>("StaticText2")->text() + QLatin1Char(' ') + book.w<QLabel>("Label41")->text());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
