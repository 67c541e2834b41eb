#include "windows/helpwindow.h"

#include "common/gui/accessibility.h"
#include "common/gui/colours.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QString>
#include <QWidget>

namespace channelplanlab {

namespace HelpWindow {

// The label belongs to the window and is deleted with it; callers keep the pointer for showText.
QLabel *setUp(QWidget *window, const QString &caption, int left, int top, int width, int height)
{
    window->setWindowTitle(caption);
    window->move(left, top);
    window->resize(width, height);
    setBackgroundColour(window, window->palette().color(QPalette::Button));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    window->setFont(f);
    // Closing a help window only hides it; the program ends with the main window.
    window->setAttribute(Qt::WA_QuitOnClose, false);

    auto *label = new QLabel(window);
    label->setTextFormat(Qt::PlainText);
    label->move(8, 8);
    return label;
}

void showText(QWidget *window, QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
    const int width = label->x() + label->width() + 8;
    const int height = label->y() + label->height() + 8;
    if (width > window->width() || height > window->height())
        window->resize(qMax(width, window->width()), qMax(height, window->height()));
    // read as the window opens, after a screen reader has said its title
    QPointer<QLabel> shown(label);
    QTimer::singleShot(300, label, [shown] {
        if (shown && shown->isVisible())
            LabAccessibility::announce(shown, shown->text());
    });
}

} // namespace HelpWindow

} // namespace channelplanlab
