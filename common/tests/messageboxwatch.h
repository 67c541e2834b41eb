#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>
#include <functional>

namespace LabTesting {

// Watches for the message box the next step opens (a modal one: the watch
// runs from the box's own event loop). check runs on it; then the box is
// closed whatever check found, unless check closed it: by closeWith, or
// rejected when that is NoButton. seen() tells whether a box was open.
class MessageBoxWatch {
public:
    explicit MessageBoxWatch(std::function<void(QMessageBox *)> check,
                             QMessageBox::StandardButton closeWith = QMessageBox::NoButton)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this, check = std::move(check), closeWith] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_seen = true;
            const auto close = qScopeGuard([box, closeWith] {
                if (!box->isVisible())
                    return;
                if (closeWith == QMessageBox::NoButton)
                    box->reject();
                else
                    box->button(closeWith)->click();
            });
            check(box);
        });
        m_timer.start(0);
    }
    MessageBoxWatch(const MessageBoxWatch &) = delete;
    MessageBoxWatch &operator=(const MessageBoxWatch &) = delete;

    bool seen() const { return m_seen; }

private:
    QTimer m_timer;
    bool m_seen = false;
};

} // namespace LabTesting
