/*
 * Passes text reads and writes straight to the wrapped QLineEdit, storing no copy.
 */
#include "windows/lineeditfield.h"

#include <QLineEdit>

namespace reliabilitylab {

QString LineEditField::text() const
{
    return m_edit->text();
}

void LineEditField::setText(const QString &text)
{
    m_edit->setText(text);
}

} // namespace reliabilitylab
