#pragma once
#include <QFrame>
#include <functional>

namespace reliabilitylab {

// The plan area: aqua with a lowered bevel; reports mouse presses in its own
// pixels.
class PlanPanel : public QFrame {
    Q_OBJECT
public:
    explicit PlanPanel(QWidget *parent);
    std::function<void(Qt::MouseButton, int, int)> onMouseDown;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace reliabilitylab
