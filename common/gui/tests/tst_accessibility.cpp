// What assistive technologies and keyboard users get of the kit: the click
// label as a push button, pictures that say what they show, message boxes
// as alerts that read their text.
#include "common/core/messages.h"
#include "common/gui/accessibility.h"
#include "common/gui/clicklabel.h"
#include "common/gui/guisetup.h"
#include "common/tests/accessibletree.h"
#include "common/tests/messageboxwatch.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

// Qt Test runs the private slots in the order declared here; one ending in _data fills the table
// of rows for the slot it is named after. The tests keep their windows on the stack, so child
// widgets and their connections are gone before the next test. The message handler set by
// messageBoxIsAnAlert() stays in place after it.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void clickLabelIsAButton();
    void keysThatClick_data();
    void keysThatClick();
    void focusFrameOnlyForTheKeyboard();
    void describedPictureSaysItsText();
    void adoptedWindowIsAWindow();
    void messageBoxIsAnAlert_data();
    void messageBoxIsAnAlert();
    void announcementIsShownOnce();
};


void TestAccessibility::clickLabelIsAButton()
{
    QWidget window;
    auto *text = new ClickLabel(QStringLiteral("<b>Теория</b>"), &window);
    // The picture has no words of its own, so its accessible name has to come from the last
    // argument.
    auto *picture = ClickLabel::picture(QStringLiteral(":/none.png"), &window, QStringLiteral("Закрыть"));
    QAccessibleInterface *t = QAccessible::queryAccessibleInterface(text);
    QAccessibleInterface *p = QAccessible::queryAccessibleInterface(picture);
    QCOMPARE(t->role(), QAccessible::Button);
    QCOMPARE(t->text(QAccessible::Name), QStringLiteral("Теория")); // its words, not the markup
    QCOMPARE(p->role(), QAccessible::Button);
    QCOMPARE(p->text(QAccessible::Name), QStringLiteral("Закрыть"));
    QCOMPARE(text->focusPolicy(), Qt::TabFocus);

    int clicks = 0;
    connect(text, &ClickLabel::clicked, this, [&] { ++clicks; });
    QAccessibleActionInterface *action = t->actionInterface();
    QVERIFY(action && action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press is asked for through the accessible interface, as a screen reader does it, with no
    // key or mouse event involved.
    action->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks, 0); // later, so that a box it opens does not hold up the answer
    QTRY_COMPARE(clicks, 1);
    text->setEnabled(false);
    action->doAction(QAccessibleActionInterface::pressAction());
    // Since a press is answered later, an immediate check would pass even if the disabled label
    // still clicked. The wait gives a wrong click time to arrive.
    QTest::qWait(20);
    QCOMPARE(clicks, 1);
}

void TestAccessibility::keysThatClick_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("clicks");
    QTest::addRow("Return") << int(Qt::Key_Return) << 0 << true;
    // Qt marks the keypad's Enter with KeypadModifier, so the label cannot simply demand that
    // there be no modifiers: this one must pass while Ctrl and Alt stop the click.
    QTest::addRow("Enter of the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::addRow("Space") << int(Qt::Key_Space) << 0 << true;
    QTest::addRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    QTest::addRow("Alt+Space") << int(Qt::Key_Space) << int(Qt::AltModifier) << false;
    QTest::addRow("A") << int(Qt::Key_A) << 0 << false;
}

void TestAccessibility::keysThatClick()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, clicks);
    ClickLabel label(QStringLiteral("Выход"), nullptr);
    int clicked = 0;
    connect(&label, &ClickLabel::clicked, this, [&] { ++clicked; });
    // keyClick() sends both a press and a release, so a count of exactly 1 also shows that the
    // label does not react to both.
    QTest::keyClick(&label, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked, clicks ? 1 : 0);
}

void TestAccessibility::focusFrameOnlyForTheKeyboard()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    auto *label = new ClickLabel(QStringLiteral("Продолжить"), &window);
    layout->addWidget(edit);
    layout->addWidget(label);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    // The picture without a frame, taken while the edit field has the focus; the later grabs are
    // compared with it.
    const QImage plain = label->grab().toImage();

    QTest::mouseClick(label, Qt::LeftButton); // the mouse takes no focus
    QVERIFY(edit->hasFocus());
    QCOMPARE(label->grab().toImage(), plain);

    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(label->hasFocus());
    QVERIFY(label->focusFrameShown());
    QVERIFY(label->grab().toImage() != plain);

    QTest::keyClick(label, Qt::Key_Backtab);
    QVERIFY(edit->hasFocus());
    QCOMPARE(label->grab().toImage(), plain);

    // after the mouse, a focus given otherwise shows once a key is pressed
    QTest::mouseClick(edit, Qt::LeftButton);
    // The same focus reason is used again below with the opposite result: what decides here is
    // that the last input came from the mouse.
    label->setFocus(Qt::ActiveWindowFocusReason);
    QVERIFY(!label->focusFrameShown());
    QCOMPARE(label->grab().toImage(), plain);
    // Shift alone neither clicks the label nor moves the focus, yet it counts as use of the
    // keyboard.
    QTest::keyClick(label, Qt::Key_Shift);
    QVERIFY(label->focusFrameShown());
    QVERIFY(label->grab().toImage() != plain);
    // and the keyboard's focus shows at once, however it came
    edit->setFocus(Qt::OtherFocusReason);
    // The last input was the Shift key, so the frame is there without a further key press.
    label->setFocus(Qt::ActiveWindowFocusReason);
    QVERIFY(label->focusFrameShown());
    // the pointer moved: gone again
    QTest::mouseMove(&window, QPoint(1, 1));
    // Two different points, so that at least one is a real move wherever the pointer was before.
    QTest::mouseMove(&window, QPoint(30, 30));
    QVERIFY(!label->focusFrameShown());
    QCOMPARE(label->grab().toImage(), plain);
    // a focus that falls on it when the focused control hides, after the mouse
    edit->setFocus(Qt::OtherFocusReason);
    // Qt hands the focus of a hidden widget to the next one in the tab order, here the label. The
    // pointer moved last, so no frame may show.
    edit->hide();
    QVERIFY(label->hasFocus());
    QVERIFY(!label->focusFrameShown());
}

void TestAccessibility::describedPictureSaysItsText()
{
    QWidget window;
    auto *chart = new QWidget(&window);
    QString text = QStringLiteral("Точек нет.");
    // The lambda holds `text` by reference: the change below must reach the description without a
    // second call of describe(), and `text` has to live as long as the chart may be asked.
    LabAccessibility::describe(chart, QAccessible::Chart, QStringLiteral("График"), [&] { return text; });
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(chart);
    QCOMPARE(i->role(), QAccessible::Chart);
    QCOMPARE(i->text(QAccessible::Name), QStringLiteral("График"));
    QCOMPARE(i->text(QAccessible::Description), QStringLiteral("Точек нет."));
    text = QStringLiteral("K = 0,9: ранг 1 — 50 %.");
    QCOMPARE(i->text(QAccessible::Description), text); // asked afresh

    // a widget whose interface was made before it was described gets ours
    auto *late = new QWidget(&window);
    // This query matters: Qt keeps the interface it makes for a widget, so describe() has to
    // replace one already handed out.
    QCOMPARE(QAccessible::queryAccessibleInterface(late)->role(), QAccessible::Client);
    LabAccessibility::describe(late, QAccessible::Graphic, QStringLiteral("План сети"));
    QCOMPARE(QAccessible::queryAccessibleInterface(late)->role(), QAccessible::Graphic);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(LabTesting::unnamedControls(&window).isEmpty(),
             qPrintable(LabTesting::unnamedControls(&window).join(QLatin1Char('\n'))));
}

// Only the windows registered are windows; any other widget keeps what Qt
// makes of it.
void TestAccessibility::adoptedWindowIsAWindow()
{
    // Also a top-level widget, but never adopted: it shows that adoption concerns one widget and
    // not all parentless ones.
    QWidget plain;
    QCOMPARE(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::Client);
    QWidget window;
    QCOMPARE(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Client);
    LabAccessibility::adoptWindow(&window); // after Qt made its interface
    QCOMPARE(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Window);
    QCOMPARE(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::Client);
    auto *inside = new QWidget(&window);
    LabAccessibility::adoptWindow(inside); // not a window: Qt's own
    QCOMPARE(QAccessible::queryAccessibleInterface(inside)->role(), QAccessible::Client);
}

void TestAccessibility::messageBoxIsAnAlert_data()
{
    // The number picks the call at the end of messageBoxIsAnAlert(): 0 is info(), 1 is error(),
    // anything else confirm().
    QTest::addColumn<int>("kind");
    QTest::addRow("information") << 0;
    QTest::addRow("error") << 1;
    QTest::addRow("confirmation") << 2;
}

void TestAccessibility::messageBoxIsAnAlert()
{
    QFETCH(int, kind);
    GuiSetup::installMessageBoxes();
    // a long file name gets break chances on screen
    const QString text = QStringLiteral("Все данные будут потеряны (/tmp/%1.pdf). Выйти?").arg(QString(60, QLatin1Char('x')));
    // Made before the message is sent, because the calls below block in the box's exec() until it
    // is closed. The checks therefore run inside this callback.
    const LabTesting::MessageBoxWatch watch([&](QMessageBox *box) {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(i->role(), QAccessible::AlertMessage);
        // the text once, as its label, without the break chances of long words
        QStringList said;
        // A std::function, since the lambda calls itself for each child and a plain `auto` lambda
        // cannot name itself.
        std::function<void(QAccessibleInterface *)> gather = [&](QAccessibleInterface *a) {
            for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
                if (!a->text(t).isEmpty())
                    said.append(a->text(t));
            }
            for (int c = 0; c < a->childCount(); ++c)
                gather(a->child(c));
        };
        gather(i);
        // The filter keeps each string that contains the question's last word. If both the box and
        // its label read the text, the list would have two entries and differ from the single one
        // expected.
        QCOMPARE(said.filter(QStringLiteral("Выйти")), QStringList{text});
        QVERIFY(!said.join(QString()).contains(QChar(0x200B)));
        const QStringList faults = LabTesting::unnamedControls(box);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    });
    if (kind == 0)
        Messages::info(text);
    else if (kind == 1)
        Messages::error(text);
    else
        Messages::confirm(text);
    // Without this, a message that opened no box would pass, as none of the checks in the callback
    // would have run.
    QVERIFY(watch.seen());
}

void TestAccessibility::announcementIsShownOnce()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    auto *label = new ClickLabel(QStringLiteral("Далее"), &window);
    layout->addWidget(edit);
    layout->addWidget(label);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Counted before the first announcement, to show at the end that announcing added no widget.
    const int widgets = window.findChildren<QWidget *>().size();

    LabAccessibility::announce(label, QStringLiteral("Верно!"));
    // Spoken for another widget of the same window: the announcements are kept together, oldest
    // first, and can be asked for through either widget.
    LabAccessibility::announce(edit, QStringLiteral("Не верно!"));
    QCOMPARE(LabAccessibility::announcements(edit), (QStringList{QStringLiteral("Верно!"), QStringLiteral("Не верно!")}));

    // a notification of the window, named by the latest words
    QObject *voice = window.findChild<QObject *>(QStringLiteral("announcer"));
    QVERIFY(voice);
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(voice);
    QVERIFY(i);
    QCOMPARE(i->role(), QAccessible::Notification);
    QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Не верно!"));
    QCOMPARE(i->parent()->object(), &window);
    // the voice is no widget: nothing to lay out, focus or press
    QCOMPARE(window.findChildren<QWidget *>().size(), widgets);
    // A null widget is allowed and gives an empty list.
    QVERIFY(LabAccessibility::announcements(nullptr).isEmpty());
}

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
