/*
 * Sets up the state that the windows of a program share, in two steps around the making of its
 * QApplication. beforeApplication() deals with signals and the session bus while there is no
 * application object yet. prepareProgram() then names the application, runs prepare() for the
 * installers in this namespace and turns to signals again for the event loop. The installers leave
 * their work in process-wide places: Qt's translator list, its font substitution table and the
 * handler of Messages. A message sent later reaches the lambdas of installMessageBoxes(), which
 * build a box, describe it, fit it to the screen and block until it is answered.
 */
#include "common/gui/guisetup.h"
#include "common/core/sessionbus.h"
#include "common/core/termination.h"
#include "common/core/messages.h"
#include "common/gui/accessibility.h"
#include "common/gui/buttonkeys.h"
#include "common/gui/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QLabel>
#include <QMessageBox>
#include <QTranslator>

namespace GuiSetup {

void prepare()
{
    installTranslations();
    installFontSubstitutes();
    installMessageBoxes();
    LabAccessibility::install();
    ButtonKeys::install();
}

bool installTranslations()
{
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    bool base = false;
    // Only qtbase decides the result: with qtbase loaded and qtwebengine missing, the function
    // still returns true.
    for (const char *catalogue : {"qtbase", "qtwebengine"}) {
        // installTranslator() takes no ownership, so qApp is the parent that keeps the translator
        // alive; the application object must exist by now.
        auto *t = new QTranslator(qApp);
        // Qt joins catalogue, "_" and the locale's name, then tries shorter names:
        // qtbase_ru_RU.qm, later qtbase_ru.qm.
        if (t->load(russian, QString::fromLatin1(catalogue), QStringLiteral("_"), dir)) {
            QCoreApplication::installTranslator(t);
            base = base || qstrcmp(catalogue, "qtbase") == 0;
        } else {
            delete t;
        }
    }
    return base;
}

namespace {

// For assistive technologies: an alert that reads its text once (its label,
// without the break chances a long word may get), its icon named.
void describeBox(QMessageBox &box, const QString &text, const QString &iconName)
{
    LabAccessibility::adoptMessageBox(&box);
    // The label is found by the object name Qt gives it inside QMessageBox; if there is none by
    // that name, the step is skipped.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(text);
    if (auto *icon = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label")))
        LabAccessibility::describe(icon, QAccessible::Graphic, iconName);
}

} // namespace

void installMessageBoxes()
{
    Messages::Handler h;
    h.show = [](Messages::Kind kind, const QString &text) {
        QMessageBox box(kind == Messages::Kind::Error ? QMessageBox::Critical
                                                      : QMessageBox::NoIcon,
                        QCoreApplication::applicationName(), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        // Must come before the fitting, which may put zero-width spaces into the label's text: the
        // accessible name is set from the unbroken `text`.
        describeBox(box, text, QStringLiteral("Ошибка"));
        fitMessageBoxToScreen(box);
        box.exec();
    };
    h.confirm = [](const QString &text, QPoint pos, Messages::Answers answers) {
        const bool yesNo = answers == Messages::Answers::YesNo;
        const QMessageBox::StandardButton yes = yesNo ? QMessageBox::Yes : QMessageBox::Ok;
        QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text,
                        yes | (yesNo ? QMessageBox::No : QMessageBox::Cancel), QApplication::activeWindow());
        if (yesNo) {
            // in Russian whether or not the translation is there
            box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
            box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
        }
        // Enter therefore gives the agreeing answer, Yes or OK.
        box.setDefaultButton(yes);
        describeBox(box, text, QStringLiteral("Внимание"));
        fitMessageBoxToScreen(box);
        // A negative coordinate leaves the placing to Qt, while (0, 0) is a real position. The
        // size is settled first, after the fitting.
        if (pos.x() >= 0 && pos.y() >= 0) {
            box.adjustSize();
            box.move(pos);
        }
        // Escape or closing the box counts as No or Cancel, hence false.
        return box.exec() == yes;
    };
    // The lambdas capture nothing, so the handler may outlive this call.
    Messages::setHandler(h);
}

void installFontSubstitutes()
{
    // Qt turns to a substitute only when the named family is not installed, and tries the list
    // from left to right.
    QFont::insertSubstitutions(QStringLiteral("Palatino Linotype"),
                               {QStringLiteral("P052"), QStringLiteral("TeX Gyre Pagella")});
    QFont::insertSubstitutions(QStringLiteral("Book Antiqua"),
                               {QStringLiteral("P052"), QStringLiteral("TeX Gyre Pagella")});
    QFont::insertSubstitutions(QStringLiteral("Bookman Old Style"),
                               {QStringLiteral("URW Bookman"), QStringLiteral("TeX Gyre Bonum")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Trebuchet MS"),
                               {QStringLiteral("PT Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Nimbus Roman"), QStringLiteral("TeX Gyre Termes")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Nimbus Mono PS"), QStringLiteral("DejaVu Sans Mono")});
}

void beforeApplication()
{
    Termination::catchSignals();
    SessionBus::preventAutolaunch();
}

void prepareProgram(const QString &applicationName)
{
    QCoreApplication::setApplicationName(applicationName);
    prepare();
    Termination::endOnSignals();
}

} // namespace GuiSetup
