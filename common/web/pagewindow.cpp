#include "common/web/pagewindow.h"
#include "common/web/pageview.h"
#include "common/gui/accessibility.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

PageWindow::PageWindow(const QString &caption, QWidget *parent) : QWidget(parent, Qt::Window)
{
    LabAccessibility::adoptWindow(this);
    setWindowTitle(caption);
    // the program ends with its main window, whatever else is open
    setAttribute(Qt::WA_QuitOnClose, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new PageView(this);
    layout->addWidget(m_view);
    // Escape wherever the focus is in the window: the page's engine takes
    // every key for the page, so it is caught before it reaches the engine
    qApp->installEventFilter(this);
}

bool PageWindow::eventFilter(QObject *watched, QEvent *event)
{
    // a key goes to the active window (the object it is sent to may be one
    // of Qt's own, not to be looked into)
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && isVisible()
        && QApplication::activeWindow() == this) {
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            close();
            return true;
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

QRect PageWindow::placeBeside(const QRect &opener, const QRect &screen)
{
    const int right = screen.right() - opener.right();
    const int left = opener.left() - screen.left();
    const bool onRight = right >= left;
    const int room = onRight ? right : left;
    const int width = room >= MinWidth ? room : qMin(screen.width(), qMax(MinWidth, screen.width() * 2 / 5));
    const int x = onRight ? screen.right() + 1 - width : screen.left();
    return QRect(x, screen.top(), width, screen.height());
}

void PageWindow::showBeside(QWidget *opener, const QString &path, const QString &section, bool activate)
{
    QWidget *top = opener ? opener->window() : nullptr;
    QScreen *screen = top && top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect free = screen->availableGeometry();
        const QRect place = placeBeside(top ? top->frameGeometry() : QRect(free.center(), QSize()), free);
        // move() places the frame's corner; the frame is the window manager's,
        // known once the window has been on the screen
        const QSize frame = frameGeometry().size() - geometry().size();
        resize(place.size() - (isVisible() ? frame : QSize()));
        move(place.topLeft());
    }
    m_section = section;
    m_view->showFile(path, section);
    // kept over the window it was opened from, as a dialog is
    winId();
    if (top && top->windowHandle())
        windowHandle()->setTransientParent(top->windowHandle());
    if (!activate)
        setAttribute(Qt::WA_ShowWithoutActivating);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    raise();
    if (activate)
        activateWindow();
}
