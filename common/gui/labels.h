#pragma once
#include <QString>

class QLabel;

// Gives a label a new text and sizes it to the text, its top-left corner
// kept, as labels of the desktop toolkit size themselves.
void setTextSized(QLabel *label, const QString &text);
