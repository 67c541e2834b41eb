/*
 * Makes one valid report and one empty file in a temporary folder, passes both to
 * CheckWindow::check() and compares the table, summary and title with the expected texts. The
 * window is neither shown nor given an event loop, which works because check() has finished when
 * it returns.
 */
#include "check/tests/checkfixture.h"
#include "window/checkwindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace checktest;
using namespace reportcheck;

// The window shows the command's verdicts: a row a file with its student,
// verdict and what differs, the summary under the table, the count in the
// title.
class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void tableOfVerdicts()
    {
        QTemporaryDir dir;
        Session session;
        session.plan(1, {{100, 100}, {400, 100}, {250, 350}}, {{1, 2}, {2, 3}, {1, 3}});
        session.calculate(1, QStringLiteral("9"), 50, 2);
        const QString good = dir.filePath(QStringLiteral("a.pdf"));
        QVERIFY(session.save(good));
        const QString empty = dir.filePath(QStringLiteral("b.pdf"));
        // Writes a file of zero bytes, which exists but holds no PDF.
        QVERIFY(writeAll(empty, QByteArray()));

        CheckWindow w;
        w.check({good, empty});
        QTableWidget *t = w.table();
        QCOMPARE(t->rowCount(), 2);
        QStringList heads;
        for (int c = 0; c < t->columnCount(); ++c)
            heads << t->horizontalHeaderItem(c)->text();
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(heads, (QStringList{QStringLiteral("Файл"), QStringLiteral("Студент"), QStringLiteral("Вердикт"),
                                     QStringLiteral("Что не так")}));
        QCOMPARE(t->item(0, 0)->text(), QStringLiteral("a.pdf"));
        QCOMPARE(t->item(0, 1)->text(), QStringLiteral("Петрова, группа ИКТ-21"));
        QCOMPARE(t->item(0, 2)->text(), QStringLiteral("отчёт верен"));
        // No student can be read from an empty file, so the dash stands in the cell.
        QCOMPARE(t->item(1, 1)->text(), QStringLiteral("—"));
        QCOMPARE(t->item(1, 2)->text(), QStringLiteral("не проверен"));
        // Only the start is compared, leaving the rest of the details free to change.
        QVERIFY(t->item(1, 3)->text().startsWith(QStringLiteral("файл пуст")));
        QVERIFY(w.summary()->text().contains(QStringLiteral("Проверено отчётов: 2; верных: 1;")));
        QCOMPARE(w.windowTitle(), QStringLiteral("Проверка отчётов: верны 1 из 2"));
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
