#include "common/gui/windows.h"

#include <QEvent>
#include <QWidget>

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
