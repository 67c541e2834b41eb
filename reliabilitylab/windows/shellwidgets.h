#pragma once
#include <QColor>
#include <QLabel>

namespace reliabilitylab {

// Colours of the main and literature windows, by their toolkit names.
namespace ShellColours {
inline const QColor clWhite(255, 255, 255);
inline const QColor clBlack(0, 0, 0);
inline const QColor clSkyBlue(166, 202, 240);
inline const QColor clAqua(0, 255, 255);
inline const QColor clSilver(192, 192, 192);
inline const QColor clRed(255, 0, 0);
inline const QColor clGreen(0, 128, 0);
inline const QColor clCream(255, 251, 240);
} // namespace ShellColours

// Fills the widget's background with a plain colour / reads it back.
void setBackgroundColour(QWidget *widget, const QColor &colour);
QColor backgroundColour(const QWidget *widget);
// Sets / reads the colour of a label's text.
void setTextColour(QWidget *widget, const QColor &colour);
QColor textColour(const QWidget *widget);

// A picture that works as a button: transparent where the picture is, hand
// cursor, clicked() when the left button is released over it after a press.
class PictureButton : public QLabel {
    Q_OBJECT
public:
    PictureButton(const QString &picture, QWidget *parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

// A label that reports clicks and the mouse entering and leaving it.
class MenuLabel : public QLabel {
    Q_OBJECT
public:
    MenuLabel(const QString &text, QWidget *parent);

signals:
    void clicked();
    void mouseEntered();
    void mouseLeft();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace reliabilitylab
