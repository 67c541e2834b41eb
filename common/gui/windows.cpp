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
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            m_started = true;
            qApp->removeEventFilter(this);
        });
    }

    void add(std::function<void()> work) { m_work.push_back(std::move(work)); }

    static FirstPaintHook *of(QWidget *window)
    {
        for (QObject *child : window->children()) {
            if (auto *hook = dynamic_cast<FirstPaintHook *>(child))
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
            if (!m_queued && watched->isWidgetType()
                && static_cast<QWidget *>(watched)->window() == m_window) {
                m_queued = true;
                QTimer::singleShot(0, this, [this] { runNow(); });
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
            runNow(); // before the input is handled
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
    // Once only: the work may show a message box, whose own event loop runs
    // the queued call and passes input while the first run is under way.
    void runNow()
    {
        if (m_started)
            return;
        m_started = true;
        qApp->removeEventFilter(this);
        setParent(nullptr); // later calls for the window get a hook of their own
        const std::vector<std::function<void()>> work = std::move(m_work);
        for (const auto &w : work)
            w();
        deleteLater();
    }

    QWidget *m_window;
    std::vector<std::function<void()>> m_work;
    bool m_queued = false;
    bool m_started = false;
};

} // namespace

void afterFirstPaint(QWidget *window, std::function<void()> work)
{
    FirstPaintHook *hook = FirstPaintHook::of(window);
    if (!hook)
        hook = new FirstPaintHook(window);
    hook->add(std::move(work));
}
