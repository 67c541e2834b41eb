// The set-up every program makes at start: Qt's own texts in Russian and the
// font substitutes.
#include "common/core/messages.h"
#include "common/gui/guisetup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class TestGuiSetup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void questionBoxSpeaksRussian();
    void substitutes_data();
    void substitutes();
};

void TestGuiSetup::initTestCase()
{
    GuiSetup::prepare();
}

// The real question box, as the exit question shows it.
void TestGuiSetup::questionBoxSpeaksRussian()
{
    QStringList texts;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (auto b : {QMessageBox::Ok, QMessageBox::Cancel})
            texts << box->button(b)->text();
        box->reject();
    });
    QVERIFY(!Messages::confirm(QStringLiteral("Все данные будут потеряны. Выйти?"), QPoint(300, 300)));
    // the translation keeps the Latin "OK"
    QCOMPARE(texts, (QStringList{QStringLiteral("OK"), QStringLiteral("Отмена")}));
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
    QCOMPARE(QFontInfo(font).family().section(QStringLiteral(" ["), 0, 0), shown); // no foundry
    QVERIFY(QFontDatabase::writingSystems(shown).contains(QFontDatabase::Cyrillic));
    QVERIFY(QFontMetrics(font).inFont(QChar(0x0435))); // е
}

QTEST_MAIN(TestGuiSetup)
#include "tst_guisetup.moc"
