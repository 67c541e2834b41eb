// The set-up every program makes at start: Qt's own texts in Russian and the
// font substitutes.
#include "common/core/messages.h"
#include "common/gui/guisetup.h"
#include "common/tests/messageboxwatch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// Test columns travel as QVariant, so the enumeration must be known to the meta-type system before
// addColumn() and QFETCH can use it.
Q_DECLARE_METATYPE(Messages::Answers)

class TestGuiSetup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void questionBoxSpeaksRussian_data();
    void questionBoxSpeaksRussian();
    void substitutes_data();
    void substitutes();
};

void TestGuiSetup::initTestCase()
{
    // Qt Test calls this slot once, before the other tests; both rely on the translation and the
    // substitutes being in place by then.
    GuiSetup::prepare();
}

void TestGuiSetup::questionBoxSpeaksRussian_data()
{
    QTest::addColumn<Messages::Answers>("answers");
    QTest::addColumn<QStringList>("buttons"); // the yes button first
    // Both the button to click and the answer expected back: true clicks Yes or OK, false clicks
    // No or Cancel.
    QTest::addColumn<bool>("yes");
    // the exit question; the translation keeps the Latin "OK"
    QTest::newRow("OK, cancelled") << Messages::Answers::OkCancel
                                   << QStringList{QStringLiteral("OK"), QStringLiteral("Отмена")} << false;
    // the question before a file is replaced
    QTest::newRow("yes") << Messages::Answers::YesNo << QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}
                         << true;
    QTest::newRow("no") << Messages::Answers::YesNo << QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}
                        << false;
}

// The real question box: its buttons, and the answer the click gives.
void TestGuiSetup::questionBoxSpeaksRussian()
{
    QFETCH(Messages::Answers, answers);
    QFETCH(QStringList, buttons);
    QFETCH(bool, yes);
    QStringList texts;
    const LabTesting::MessageBoxWatch watch([&](QMessageBox *box) {
        QCOMPARE(box->buttons().size(), 2);
        const bool yesNo = answers == Messages::Answers::YesNo;
        QAbstractButton *ok = box->button(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
        QAbstractButton *no = box->button(yesNo ? QMessageBox::No : QMessageBox::Cancel);
        QVERIFY(ok && no);
        texts << ok->text() << no->text();
        (yes ? ok : no)->click();
    });
    QCOMPARE(Messages::confirm(QStringLiteral("Вопрос?"), QPoint(300, 300), answers), yes);
    QVERIFY(watch.seen());
    QCOMPARE(texts, buttons);
}

void TestGuiSetup::substitutes_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Palatino Linotype") << "Palatino Linotype" << "P052";
    QTest::newRow("Book Antiqua") << "Book Antiqua" << "P052";
    QTest::newRow("Bookman Old Style") << "Bookman Old Style" << "URW Bookman";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "DejaVu Sans";
    QTest::newRow("Trebuchet MS") << "Trebuchet MS" << "PT Sans";
    QTest::newRow("Times New Roman") << "Times New Roman" << "Nimbus Roman";
    QTest::newRow("Arial") << "Arial" << "Nimbus Sans";
    QTest::newRow("Tahoma") << "Tahoma" << "DejaVu Sans";
    QTest::newRow("Verdana") << "Verdana" << "DejaVu Sans";
    QTest::newRow("Courier New") << "Courier New" << "Nimbus Mono PS";
}

// Each family the windows name is drawn in a font that has Cyrillic letters.
void TestGuiSetup::substitutes()
{
    QFETCH(QString, family);
    QFETCH(QString, shown);
    QFont font(family);
    font.setPixelSize(17);
    // QFontInfo tells the font really chosen, not the one asked for. A name such as "P052 [X]" is
    // cut before " [" to "P052".
    QCOMPARE(QFontInfo(font).family().section(QStringLiteral(" ["), 0, 0), shown); // no foundry
    QVERIFY(QFontDatabase::writingSystems(shown).contains(QFontDatabase::Cyrillic));
    // The line above asks the database about the expected family; this one asks the resolved font
    // itself for a Cyrillic letter.
    QVERIFY(QFontMetrics(font).inFont(QChar(0x0435))); // е
}

QTEST_MAIN(TestGuiSetup)
#include "tst_guisetup.moc"
