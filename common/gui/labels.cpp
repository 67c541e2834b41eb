/*
 * Replaces a label's text before resizing it, since adjustSize() measures the current text.
 */
#include "common/gui/labels.h"

#include <QLabel>

void setTextSized(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}
