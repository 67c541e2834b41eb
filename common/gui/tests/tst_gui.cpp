#include "common/core/messages.h"
#include "common/gui/buttonkeys.h"
#include "common/gui/colours.h"
#include "common/gui/guisetup.h"
#include "common/gui/windows.h"
#include "common/tests/messageboxwatch.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QMessageBox>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace LabColours;

class TestGui : public QObject {
    Q_OBJECT
private slots:
    void disabledTextIsTheStyles();
    void messageFitsTheScreen_data();
    void messageFitsTheScreen();
    void longNameWraps_data();
    void longNameWraps();
    void afterFirstPaintRunsOnce_data();
    void afterFirstPaintRunsOnce();
    void afterFirstPaintGoesWithItsWindow();
    void afterFirstPaintNotOnClose_data();
    void afterFirstPaintNotOnClose();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void dialogsKeepTheirEnter();
};

void TestGui::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << false << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << 1;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << 0;
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false << 0;
    QTest::newRow("held down") << int(Qt::Key_Return) << 0 << true << 0;
}

// A push button and a flat button of a plain window, with the focus: Return
// and Enter press them once; other keys and a button without the focus not.
void TestGui::enterPressesTheFocusedButton()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(int, clicks);
    ButtonKeys::install();
    QWidget window;
    auto *push = new QPushButton(QStringLiteral("Далее"), &window);
    auto *flat = new QToolButton(&window);
    flat->setText(QStringLiteral("Глава 1"));
    flat->setAutoRaise(true);
    flat->setFocusPolicy(Qt::StrongFocus);
    flat->move(0, 40);
    auto *other = new QPushButton(QStringLiteral("Тест"), &window);
    other->move(0, 80);
    int pushed = 0, flatPushed = 0, otherPushed = 0;
    connect(push, &QPushButton::clicked, [&] { ++pushed; });
    connect(flat, &QToolButton::clicked, [&] { ++flatPushed; });
    connect(other, &QPushButton::clicked, [&] { ++otherPushed; });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(push), static_cast<QAbstractButton *>(flat)}) {
        b->setFocus(Qt::TabFocusReason);
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
        QApplication::sendEvent(b, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
        QApplication::sendEvent(b, &release);
    }
    QCOMPARE(pushed, clicks);
    QCOMPARE(flatPushed, clicks);
    QCOMPARE(otherPushed, 0);
    // disabled: nothing
    push->setFocus(Qt::TabFocusReason);
    push->setEnabled(false);
    QTest::keyClick(push, Qt::Key_Return);
    QCOMPARE(pushed, clicks);
}

// In a dialog Enter keeps its rule: the focused button is pressed once.
void TestGui::dialogsKeepTheirEnter()
{
    ButtonKeys::install();
    QDialog dialog;
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), &dialog);
    cancel->move(0, 40);
    ok->setDefault(true);
    int oks = 0, cancels = 0;
    connect(ok, &QPushButton::clicked, [&] { ++oks; });
    connect(cancel, &QPushButton::clicked, [&] { ++cancels; });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    cancel->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cancel, Qt::Key_Return);
    QCOMPARE(cancels, 1);
    QCOMPARE(oks, 0);
}

// A coloured control keeps its colour while enabled, in an active and an
// inactive window, and shows the style's disabled text when disabled.
void TestGui::disabledTextIsTheStyles()
{
    QWidget window;
    auto *b = new QToolButton(&window);
    b->setText(QStringLiteral("Глава 1"));
    b->setAutoRaise(true);
    b->resize(139, 22);
    setTextColour(b, clRed);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QPalette p = b->palette();
    const QPalette style = QApplication::palette(b);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        QCOMPARE(p.color(QPalette::Active, role), clRed);
        QCOMPARE(p.color(QPalette::Inactive, role), clRed);
        QCOMPARE(p.color(QPalette::Disabled, role), style.color(QPalette::Disabled, role));
    }
    QCOMPARE(textColour(b), clRed);

    const QImage enabled = b->grab().toImage();
    b->setEnabled(false);
    const QImage disabled = b->grab().toImage();
    QVERIFY(enabled != disabled);
    b->setEnabled(true);
    QCOMPARE(b->grab().toImage(), enabled);
}

void TestGui::messageFitsTheScreen_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("confirm");
    for (int lines : {3, 60, 400})
        for (bool confirm : {false, true})
            QTest::addRow("%d lines%s", lines, confirm ? ", question" : "") << lines << confirm;
}

// A long message scrolls inside its box; the box stays on the screen with its
// buttons in sight. A short one shows its whole text.
void TestGui::messageFitsTheScreen()
{
    QFETCH(int, lines);
    QFETCH(bool, confirm);
    GuiSetup::installMessageBoxes();
    QString text;
    for (int i = 1; i <= lines; ++i)
        text += QStringLiteral(" %1 %2 1 %3 10\r\n").arg(i % 15 + 1).arg(i % 7 + 1).arg(i);

    QWidget window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect screen = window.screen()->availableGeometry();

    // the box closes whatever the checks find
    const LabTesting::MessageBoxWatch watch([&](QMessageBox *box) {
        QVERIFY2(screen.contains(box->frameGeometry()),
                 qPrintable(QStringLiteral("%1 px tall").arg(box->frameGeometry().height())));
        const QList<QAbstractButton *> buttons = box->buttons();
        QVERIFY(!buttons.isEmpty());
        for (QAbstractButton *b : buttons) {
            QVERIFY(b->isVisible());
            QVERIFY(screen.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())));
        }
        // every line can be seen: the text itself is never cut
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QVERIFY(label->height() >= label->sizeHint().height());
        const bool scrolls = label->visibleRegion().boundingRect().height() < label->height();
        QCOMPARE(scrolls, lines > 20);
    }, QMessageBox::Ok);
    if (confirm)
        QVERIFY(Messages::confirm(text));
    else
        Messages::info(text);
    QVERIFY(watch.seen());
}

void TestGui::longNameWraps_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("258 bytes") << QString(129, QChar(0x0436));
    QString path;
    while (path.size() < 4100)
        path += QStringLiteral("/Лабораторные_работы");
    QTest::newRow("a path longer than the system allows") << path;
}

// A file name of 258 bytes (129 Cyrillic letters, no space), or a path of
// 4100 characters, wraps inside a box of ordinary width, and a box too tall
// scrolls; all of it can be read.
void TestGui::longNameWraps()
{
    QFETCH(QString, name);
    GuiSetup::installMessageBoxes();
    const QString text = QStringLiteral("Имя файла «%1» слишком длинное. Выберите имя короче. Отчёт не сохранён.").arg(name);
    QWidget window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect screen = window.screen()->availableGeometry();
    const LabTesting::MessageBoxWatch watch([&](QMessageBox *box) {
        QVERIFY2(box->frameGeometry().width() <= screen.width() * 3 / 4,
                 qPrintable(QStringLiteral("%1 px wide on a screen of %2").arg(box->frameGeometry().width()).arg(screen.width())));
        QVERIFY2(screen.contains(box->frameGeometry()),
                 qPrintable(QStringLiteral("%1 px tall on a screen of %2").arg(box->frameGeometry().height()).arg(screen.height())));
        for (QAbstractButton *b : box->buttons())
            QVERIFY(screen.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())));
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        QCOMPARE(QString(label->text()).remove(QChar(0x200B)), text);
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
        QVERIFY(label->height() >= 3 * label->fontMetrics().height());
        QVERIFY(label->geometry().right() < box->width());
    }, QMessageBox::Ok);
    Messages::info(text);
    QVERIFY(watch.seen());
}

void TestGui::afterFirstPaintRunsOnce_data()
{
    QTest::addColumn<int>("before"); // event sent before the first paint, or 0
    QTest::addColumn<bool>("runsAtOnce");
    QTest::addRow("after the paint") << 0 << false;
    QTest::addRow("a key before the paint") << int(QEvent::KeyPress) << true;
    QTest::addRow("a click before the paint") << int(QEvent::MouseButtonPress) << true;
    QTest::addRow("the pointer entering before the paint") << int(QEvent::Enter) << false;
    QTest::addRow("the pointer moving before the paint") << int(QEvent::MouseMove) << false;
}

// The work of a window runs once, in the order given, after the window is on
// the screen, or before acting input of the application is handled when that
// comes sooner.
void TestGui::afterFirstPaintRunsOnce()
{
    QFETCH(int, before);
    QFETCH(bool, runsAtOnce);
    QStringList done;
    int otherRuns = 0;
    QWidget window, other;
    // one window wholly covered by a panel, which paints in its place
    window.resize(300, 200);
    auto *cover = new QWidget(&window);
    cover->setAutoFillBackground(true);
    cover->setGeometry(0, 0, 300, 200);
    auto *field = new QLineEdit(cover);
    new QLabel(QStringLiteral("Метка"), cover);
    new QLabel(QStringLiteral("Метка"), &other);
    afterFirstPaint(&window, [&] { done << QStringLiteral("1:") + field->text(); });
    afterFirstPaint(&other, [&] { ++otherRuns; });
    afterFirstPaint(&window, [&] { done << QStringLiteral("2"); });
    QVERIFY(done.isEmpty());

    const QStringList expected = {QStringLiteral("1:"), QStringLiteral("2")};
    const QPointF at(5, 5);
    switch (before) {
    case QEvent::KeyPress: {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(field, &key);
        QCOMPARE(field->text(), QStringLiteral("a"));
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove: {
        const Qt::MouseButton button = before == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent mouse(QEvent::Type(before), at, field->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(field, &mouse);
        break;
    }
    case QEvent::Enter: {
        QEnterEvent enter(at, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &enter);
        break;
    }
    default:
        break;
    }
    if (runsAtOnce) {
        // all the work ran before the input reached the field
        QCOMPARE(done, expected);
        QCOMPARE(otherRuns, 1);
    } else {
        QVERIFY(done.isEmpty());
        window.show();
        QVERIFY(done.isEmpty()); // not before the window is painted
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(done, expected);
    }
    window.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    window.update();
    QTest::qWait(50);
    QCOMPARE(done, expected);
    QCOMPARE(otherRuns, 1);
}

// A window closed before its first paint takes its work with it.
void TestGui::afterFirstPaintGoesWithItsWindow()
{
    bool ran = false;
    {
        QWidget window;
        afterFirstPaint(&window, [&] { ran = true; });
    }
    QWidget next;
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QTest::qWait(50);
    QVERIFY(!ran);
}

void TestGui::afterFirstPaintNotOnClose_data()
{
    QTest::addColumn<bool>("destroyed"); // or closed and shown again
    QTest::addRow("shown and destroyed before the paint") << true;
    QTest::addRow("shown and closed before the paint") << false;
}

// A window closed before its first paint, by the user or by its destructor
// (as at a signal right after start-up, once its own class's part is gone),
// gets no work then; shown again it gets it after its paint.
void TestGui::afterFirstPaintNotOnClose()
{
    QFETCH(bool, destroyed);
    struct Window : QWidget {
        bool whole = true;
        ~Window() override { whole = false; }
    };
    int ran = 0;
    bool onWhole = true;
    auto *window = new Window;
    afterFirstPaint(window, [&] {
        ++ran;
        onWhole = onWhole && window->whole;
    });
    window->show();
    if (destroyed) {
        delete window;
        QTest::qWait(50);
        QCOMPARE(ran, 0);
        return;
    }
    window->close();
    QCOMPARE(ran, 0);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE(ran, 1);
    QVERIFY(onWhole);
    delete window;
}

QTEST_MAIN(TestGui)
#include "tst_gui.moc"
