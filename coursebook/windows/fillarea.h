#pragma once
#include <QWidget>

namespace coursebook {

// A panel whose children all fill it, the later ones on top.
class FillArea : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace coursebook
