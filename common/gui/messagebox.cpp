#include "common/gui/messagebox.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace {

// Room left for the window frame and title bar of a window manager.
constexpr int FrameAllowance = 48;

// A word wider than `widest` (a long file name) gets a break chance after each
// character, a zero-width space, so that it wraps inside the box instead of
// widening it to the screen's width.
QString breakLongWords(const QString &text, const QFontMetrics &metrics, int widest)
{
    const QChar breakChance(0x200B);
    QString out;
    out.reserve(text.size());
    int start = 0;
    while (start < text.size()) {
        int end = start;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        const QString word = text.mid(start, end - start);
        if (metrics.horizontalAdvance(word) <= widest) {
            out += word;
        } else {
            for (int i = 0; i < word.size(); ++i) {
                out += word.at(i);
                // No break goes inside a surrogate pair, before a combining mark or after the last
                // character: a word of 129 plain letters gets 128 breaks.
                if (i + 1 < word.size() && !word.at(i).isHighSurrogate() && !word.at(i + 1).isMark())
                    out += breakChance;
            }
        }
        // Spaces and line ends are copied unchanged. Taking the whole run also moves start forward
        // when the word before it is empty.
        while (end < text.size() && text.at(end).isSpace())
            out += text.at(end++);
        start = end;
    }
    return out;
}

} // namespace

void fitMessageBoxToScreen(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *buttons = box.findChild<QDialogButtonBox *>(QStringLiteral("qt_msgbox_buttonbox"));
    const int index = grid && label ? grid->indexOf(label) : -1;
    if (index < 0 || !buttons)
        return;
    const QWidget *parent = box.parentWidget();
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();

    box.ensurePolished();
    const int widest = qMin(available.width() / 2, 400);
    if (label->textFormat() != Qt::RichText) {
        const QString text = label->text();
        const QString broken = breakLongWords(text, label->fontMetrics(), widest);
        if (broken != text)
            label->setText(broken);
    }
    const QMargins margins = grid->contentsMargins();
    const int spacing = qMax(grid->verticalSpacing(), 0);
    const int rest = margins.top() + margins.bottom() + spacing + buttons->sizeHint().height();
    const int room = available.height() - FrameAllowance - rest;
    // the text as the box lays it out: one line as wide as it is, or wrapped
    // at about the widest a word may be (a long path wraps at each letter)
    const bool wrapped = label->wordWrap();
    label->setWordWrap(false);
    QSize text = label->sizeHint();
    label->setWordWrap(true);
    if (text.width() > widest)
        text = QSize(widest, qMax(text.height(), label->heightForWidth(widest)));
    label->setWordWrap(wrapped || text.width() == widest);
    if (text.height() <= room || room <= 0)
        return;

    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(label);
    auto *area = new QScrollArea(&box);
    area->setObjectName(QStringLiteral("lab_msgbox_scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setBackgroundRole(QPalette::Window);
    area->setWidgetResizable(true);
    area->setWidget(label);
    const int bar = area->verticalScrollBar()->sizeHint().width();
    const int width = qMin(text.width() + bar, available.width() - 2 * FrameAllowance);
    area->setFixedSize(width, room);
    grid->addWidget(area, row, column, rowSpan, columnSpan);
}
