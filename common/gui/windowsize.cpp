/*
 * Keeps a window at a given outer size by fixing its client area to what the frame leaves, and
 * places windows in the middle of the screen. SetOuterSize() attaches an event filter to the
 * window, which measures the frame again at each show, move, resize or activation and recomputes
 * the client area through ClientSizeFor(). Centring works from the outer size alone.
 */
#include "common/gui/windowsize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// QRect::right() and bottom() lie one pixel inside the true edge in both rectangles, so the
// differences are still exact.
QMargins frameOf(const QWidget *w)
{
    const QRect inner = w->geometry();
    const QRect outer = w->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

// Fits its window's client area to the outer size whenever the frame may
// have changed: when shown, moved, resized or activated.
class OuterSize : public QObject {
public:
    OuterSize(QWidget *window, QSize outer) : QObject(window), m_window(window), m_outer(outer)
    {
        window->installEventFilter(this);
        fit();
    }
    void setOuter(QSize outer)
    {
        m_outer = outer;
        fit();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowActivate:
                fit();
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    void fit()
    {
        const QSize client = ClientSizeFor(m_outer, frameOf(m_window));
        // setFixedSize() can bring a Resize event back into eventFilter(); the comparison ends
        // that loop once the size is right.
        if (m_window->size() != client || m_window->minimumSize() != client
            || m_window->maximumSize() != client)
            m_window->setFixedSize(client);
    }

    QWidget *m_window;
    QSize m_outer;
};

} // namespace

QSize ClientSizeFor(QSize outer, QMargins frame)
{
    // A 400 × 300 outer size with margins 4, 30, 4, 4 leaves 392 × 266.
    return QSize(qMax(0, outer.width() - frame.left() - frame.right()),
                 qMax(0, outer.height() - frame.top() - frame.bottom()));
}

void SetOuterSize(QWidget *window, int width, int height)
{
    // A window has one keeper: two with different sizes would undo each other's fit at each
    // Resize.
    for (QObject *child : window->children()) {
        if (auto *keeper = dynamic_cast<OuterSize *>(child)) {
            keeper->setOuter(QSize(width, height));
            return;
        }
    }
    new OuterSize(window, QSize(width, height));
}

QPoint CentredTopLeft(QSize screen, QSize outer)
{
    // 800 and 401 give 400 - 200 = 200, where halving the difference would give 199.
    return QPoint(screen.width() / 2 - outer.width() / 2, screen.height() / 2 - outer.height() / 2);
}

void CentreOnScreen(QWidget *window, int width, int height)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QSize s = screen ? screen->size() : QSize(1024, 768);
    // move() places the frame's corner, so the outer size is what counts.
    window->move(CentredTopLeft(s, QSize(width, height)));
}

