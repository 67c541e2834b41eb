#pragma once
#include <QLabel>
#include <QPixmap>

// A label (text or picture) that works as a button: clicked() when the left
// button is released over it after a press on it. It also reports the mouse
// entering, leaving and moving over it (moves only with mouse tracking on).
// Leaving follows the pointer: the Leave that a modal box or another window
// causes while the pointer still stands on the label is held back until the
// pointer really goes.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget *parent = nullptr);
    ClickLabel(const QString &text, QWidget *parent);
    // A picture button: transparent where the picture is, hand cursor.
    static ClickLabel *picture(const QString &file, QWidget *parent);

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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool pointerOver() const;
    void holdLeave(bool hold);

    bool m_pressed = false;
    bool m_leaveHeld = false;
};
