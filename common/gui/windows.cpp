#include "common/gui/windows.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <vector>

void openWindow(QWidget *window)
{
    if (!window)
        return;
    window->setEnabled(true);
    window->show();
    window->raise();
    window->activateWindow();
}

namespace {

class ActivationHook : public QObject {
public:
    ActivationHook(QWidget *window, std::function<void()> handler)
        : QObject(window), m_window(window), m_handler(std::move(handler))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowActivate)
            m_handler();
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_handler;
};

} // namespace

void onWindowActivate(QWidget *window, std::function<void()> handler)
{
    new ActivationHook(window, std::move(handler));
}

namespace {

// Watches every event of the application until its window's first paint, then
// runs the window's work.
class FirstPaintHook : public QObject {
public:
    // A child of the window until it runs: it goes if the window goes first.
    explicit FirstPaintHook(QWidget *window) : QObject(window), m_window(window)
    {
        qApp->installEventFilter(this);
        // the windows are taken down once the event loop has ended
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { end(); });
    }

    void add(std::function<void()> work) { m_work.push_back(std::move(work)); }

    static FirstPaintHook *of(QWidget *window)
    {
        for (QObject *child : window->children()) {
            if (auto *hook = dynamic_cast<FirstPaintHook *>(child); hook && !hook->m_ended)
                return hook;
        }
        return nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            // after this paint has reached the screen; the window itself
            // gets none when its children cover it
            if (!m_painted && watched->isWidgetType()
                && static_cast<QWidget *>(watched)->window() == m_window) {
                m_painted = true;
                QTimer::singleShot(0, this, [this] { runNext(); });
            }
            break;
        // The pointer standing on or moving over a window as it appears is
        // not input that acts: hovering only changes looks.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
            runAll(); // before the input is handled
            break;
        // A close is no input to act on: a window closed or taken down
        // before its first paint (its destructor closes it, after its own
        // class's part is gone) gets no work.
        default:
            break;
        }
        return false;
    }

private:
    // One piece of work, the next in a pass of its own. Not while one runs:
    // a piece may show a message box, whose own event loop runs queued calls
    // and passes input.
    bool runOne()
    {
        if (m_busy || m_ended || m_work.empty())
            return false;
        std::function<void()> work = std::move(m_work.front());
        m_work.erase(m_work.begin());
        m_busy = true;
        work();
        m_busy = false;
        if (m_work.empty())
            end();
        return true;
    }

    void runNext()
    {
        if (runOne() && !m_ended)
            QTimer::singleShot(0, this, [this] { runNext(); });
    }

    void runAll()
    {
        while (runOne()) {
        }
    }

    void end()
    {
        if (m_ended)
            return;
        m_ended = true;
        m_work.clear();
        qApp->removeEventFilter(this);
        deleteLater();
    }

    QWidget *m_window;
    std::vector<std::function<void()>> m_work;
    bool m_painted = false;
    bool m_busy = false;
    bool m_ended = false;
};

} // namespace

void afterFirstPaint(QWidget *window, std::function<void()> work)
{
    FirstPaintHook *hook = FirstPaintHook::of(window);
    if (!hook)
        hook = new FirstPaintHook(window);
    hook->add(std::move(work));
}
