#pragma once
#include <QString>
#include <QWidget>

class PageView;

// A window of its own for one page, opened beside the window the student
// works in: not modal, so the work goes on; closed by Escape or its close
// box (closing only hides it). Its page view makes the page engine at the
// first page, so the window costs nothing until it is opened.
class PageWindow : public QWidget {
    Q_OBJECT
public:
    explicit PageWindow(const QString &caption, QWidget *parent = nullptr);

    // Shows the local file `path` at the element with the id `section` (none
    // when empty), the window placed beside `opener` and kept over it; it
    // takes the keyboard unless `activate` is false (the opener keeps it).
    void showBeside(QWidget *opener, const QString &path, const QString &section = QString(),
                    bool activate = true);

    PageView *view() const { return m_view; }
    QString shownSection() const { return m_section; }

    // Where the window goes beside a window with the outer frame `opener` on
    // a screen whose free area is `screen`: the screen's full height, on the
    // side of the opener with more room, as wide as that room when it is at
    // least MinWidth, else 2/5 of the screen (not below MinWidth) at that
    // edge, over the opener's side.
    static QRect placeBeside(const QRect &opener, const QRect &screen);
    static constexpr int MinWidth = 420;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PageView *m_view;
    QString m_section;
};
