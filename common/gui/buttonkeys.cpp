/*
 * A filter on the application object sees each key press before its widget does and turns a plain
 * Return or Enter on the focused push or tool button into click(); other events go on unchanged.
 */
#include "common/gui/buttonkeys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace ButtonKeys {

namespace {

class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Keypad Enter arrives with KeypadModifier set, so that one is masked out; with Ctrl,
        // Shift or Alt the key passes on.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !(qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button)))
            return false;
        if (!button->hasFocus() || !button->isEnabled() || !button->isVisible())
            return false;
        if (qobject_cast<QDialog *>(button->window()))
            return false; // the dialog's own rule
        if (!key->isAutoRepeat()) // held down, it presses once
            button->click();
        // Repeats are swallowed too, or they would go on to the button.
        return true;
    }
};

} // namespace

void install()
{
    static QObject *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new EnterPresses(qApp);
    qApp->installEventFilter(filter);
}

} // namespace ButtonKeys
