#pragma once
#include <QLabel>
#include <QPixmap>

// A label (text or picture) that works as a button: clicked() when the left
// button is released over it after a press on it. It also reports the mouse
// entering, leaving and moving over it (moves only with mouse tracking on).
// Leaving follows the pointer: the Leave that a modal box or another window
// causes while the pointer still stands on the label is held back until the
// pointer really goes.
// For the keyboard it is a push button: Tab reaches it, Enter, Return and
// Space click it, and a dotted frame shows its focus while the keyboard is in
// use: from the start of the program, and after any key, until the mouse is
// pressed or moved (keyboardInUse()). A mouse press does not take the focus,
// so mouse users see it as before. Assistive technologies see
// a push button named by its text or, for a picture, by its accessible name.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget *parent = nullptr);
    ClickLabel(const QString &text, QWidget *parent);
    // A picture button: transparent where the picture is, hand cursor.
    // name: what the button does, for assistive technologies.
    static ClickLabel *picture(const QString &file, QWidget *parent, const QString &name = QString());

    // Clicks it as the mouse or the keyboard does.
    void activate();
    // Whether the keyboard focus frame is drawn now.
    bool focusFrameShown() const;
    // Whether the program's last input was a key (true before any input).
    static bool keyboardInUse();

signals:
    void clicked();
    void mouseEntered();
    void mouseLeft();
    void mouseMoved();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void init();
    bool pointerOver() const;
    void holdLeave(bool hold);

    bool m_pressed = false;
    bool m_leaveHeld = false;
};
