/*
 * Turns a QLabel into a button whose mouse, keyboard and assistive paths all end in clicked(). One
 * InputWatcher, shared by the labels, keeps keyboardLast, which decides whether the focused label
 * draws its frame. A label also filters the application's events itself, but only while it holds
 * back a Leave. The watcher needs qApp, so the first label made or keyboardInUse() call after the
 * application object exists installs it.
 */
#include "common/gui/clicklabel.h"
#include "common/gui/accessibility.h"
#include "common/gui/picturefile.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPen>

namespace {

bool keyboardLast = true;

// Watches every input of the program for what came last, a key or the mouse.
class InputWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            use(true);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            use(false);
            break;
        case QEvent::MouseMove: {
            // a move of the pointer itself, not one a window made under it
            const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            // The first move only records the position, having nothing to compare with. After one
            // at (10, 10), another at (10, 10) changes nothing, while (11, 10) counts as mouse
            // use.
            if (m_seen && at != m_last)
                use(false);
            m_seen = true;
            m_last = at;
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void use(bool keyboard)
    {
        if (keyboardLast == keyboard)
            return;
        keyboardLast = keyboard;
        // Only the focused label can show the frame, so it alone is repainted, and only when the
        // value flips.
        if (auto *label = qobject_cast<ClickLabel *>(QApplication::focusWidget()))
            label->update();
    }

    bool m_seen = false;
    QPoint m_last;
};

void watchInput()
{
    static QObject *watcher = nullptr;
    if (watcher || !qApp)
        return;
    watcher = new InputWatcher(qApp);
    qApp->installEventFilter(watcher);
}

} // namespace

bool ClickLabel::keyboardInUse()
{
    watchInput();
    return keyboardLast;
}

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent)
{
    init();
}

ClickLabel::ClickLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    init();
}

void ClickLabel::init()
{
    setFocusPolicy(Qt::TabFocus);
    LabAccessibility::adopt(this);
    watchInput();
}

void ClickLabel::activate()
{
    // Does not test isEnabled(): Qt gives a disabled widget no key presses, and the accessibility
    // action tests it before calling.
    emit clicked();
}

ClickLabel *ClickLabel::picture(const QString &file, QWidget *parent, const QString &name)
{
    auto *label = new ClickLabel(parent);
    label->setAccessibleName(name);
    label->setPixmap(PictureFile::embedded(file));
    label->setCursor(Qt::PointingHandCursor);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

bool ClickLabel::event(QEvent *event)
{
    // Plain Enter/Leave events count as well as the ones the mouse makes.
    if (event->type() == QEvent::Enter) {
        if (m_leaveHeld)
            holdLeave(false); // it never left
        else
            emit mouseEntered();
    } else if (event->type() == QEvent::Leave && !m_leaveHeld) {
        if (pointerOver())
            holdLeave(true);
        else
            emit mouseLeft();
    }
    return QLabel::event(event);
}

bool ClickLabel::pointerOver() const
{
    // widgetAt() gives the program's topmost widget at that point, so a box covering the label
    // there counts as the pointer having gone.
    return isVisible() && QApplication::widgetAt(QCursor::pos()) == this;
}

// While a Leave is held, every pointer event of the program asks again
// where the pointer is.
void ClickLabel::holdLeave(bool hold)
{
    m_leaveHeld = hold;
    if (hold)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool ClickLabel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverMove:
    case QEvent::WindowActivate:
    case QEvent::Hide:
        if (m_leaveHeld && !pointerOver()) {
            // The hold ends before the signal, so a slot that runs its own event loop cannot make
            // this filter emit again for the same hold.
            holdLeave(false);
            emit mouseLeft();
        }
        break;
    default:
        break;
    }
    return QLabel::eventFilter(watched, event);
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    // A press of another button clears the flag: left down, right down, left up gives no click.
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    // Cleared before the signal, which goes last, so a slot that opens a modal box finds the press
    // finished.
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void ClickLabel::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved();
    QLabel::mouseMoveEvent(event);
}

void ClickLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Space:
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier))
            break; // Ctrl+Enter and the like are not ours
        // Repeats of a held key end here, with no click and without reaching the parent widget.
        if (!event->isAutoRepeat())
            activate();
        return;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::focusInEvent(QFocusEvent *event)
{
    update();
    QLabel::focusInEvent(event);
}

bool ClickLabel::focusFrameShown() const
{
    return keyboardLast && hasFocus();
}

void ClickLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!focusFrameShown())
        return;
    // a dotted frame in the text colour, unlike any colour the labels take
    QPainter p(this);
    QPen pen(palette().color(foregroundRole()), 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The outline reaches one pixel past the width and height given: a 100 by 20 label gives a 97
    // by 17 rectangle at (1, 1), drawn over x 1 to 98 and y 1 to 18, one pixel inside each edge.
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}
