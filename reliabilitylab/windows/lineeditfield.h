/*
 * Lets code that knows only TextField read and write a QLineEdit.
 */
#pragma once
#include "calc/textfield.h"

class QLineEdit;

namespace reliabilitylab {

// TextField over a QLineEdit.
class LineEditField : public TextField {
public:
    explicit LineEditField(QLineEdit *edit) : m_edit(edit) {}
    QString text() const override;
    void setText(const QString &text) override;

private:
    // Not owned: nothing here deletes it, so the edit must outlive this object.
    QLineEdit *m_edit;
};

} // namespace reliabilitylab
