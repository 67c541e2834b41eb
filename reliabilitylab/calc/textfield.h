#pragma once
#include <QString>

namespace reliabilitylab {

// An edit field whose text is read afresh at every use.
class TextField {
public:
    virtual ~TextField() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
};

} // namespace reliabilitylab
