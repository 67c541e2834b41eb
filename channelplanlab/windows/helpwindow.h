#pragma once

class QLabel;
class QString;
class QWidget;

namespace channelplanlab {

namespace HelpWindow {

// The common look of the two help windows: button-face colour, the window
// font, a label at (8, 8) that grows with its text.
QLabel *setUp(QWidget *window, const QString &caption, int left, int top, int width, int height);

// Puts text into the label and widens the window if the text needs it.
void showText(QWidget *window, QLabel *label, const QString &text);

} // namespace HelpWindow

} // namespace channelplanlab
