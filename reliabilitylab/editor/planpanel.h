#pragma once
#include <QFrame>
#include <QPoint>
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

// The plan cursor of the keyboard: a small cross over the plan, pictures
// included, that lets every press through; drawn while the keyboard is in
// use (ClickLabel::keyboardInUse()).
class PlanCursorMark : public QWidget {
    Q_OBJECT
public:
    explicit PlanCursorMark(QWidget *parent);
    void setPoint(QPoint p);
    QPoint point() const { return m_point; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_point;
};

} // namespace reliabilitylab
