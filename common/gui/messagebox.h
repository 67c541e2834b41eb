#pragma once
class QMessageBox;

// Keeps a message box inside the available area of its screen: a text too
// tall for it scrolls inside the box, and the buttons stay in sight. Call it
// once the box has its text and buttons, before it is shown.
void fitMessageBoxToScreen(QMessageBox &box);
