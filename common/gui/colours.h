#pragma once
#include <QColor>

class QWidget;

// The named colours of the windows, by their desktop toolkit names.
namespace LabColours {
inline const QColor clBlack(0, 0, 0);
inline const QColor clWhite(255, 255, 255);
inline const QColor clMaroon(128, 0, 0);
inline const QColor clGreen(0, 128, 0);
inline const QColor clOlive(128, 128, 0);
inline const QColor clNavy(0, 0, 128);
inline const QColor clPurple(128, 0, 128);
inline const QColor clRed(255, 0, 0);
inline const QColor clYellow(255, 255, 0);
inline const QColor clBlue(0, 0, 255);
inline const QColor clFuchsia(255, 0, 255);
inline const QColor clAqua(0, 255, 255);
inline const QColor clGray(128, 128, 128);
inline const QColor clSilver(192, 192, 192);
inline const QColor clSkyBlue(166, 202, 240);
inline const QColor clMoneyGreen(192, 220, 192);
inline const QColor clCream(255, 251, 240);
inline const QColor clActiveCaption(0, 84, 227);
inline const QColor clGradientInactiveCaption(215, 228, 242);
} // namespace LabColours

// Text colour of a label, button or field (window, button and field text)
// while it is enabled; disabled, it shows the style's disabled text.
void setTextColour(QWidget *widget, const QColor &colour);
// The colour set, whether the widget is enabled or not.
QColor textColour(const QWidget *widget);
// Fills the widget's background with a plain colour.
void setBackgroundColour(QWidget *widget, const QColor &colour);
QColor backgroundColour(const QWidget *widget);
