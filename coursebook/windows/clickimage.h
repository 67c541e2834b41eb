#pragma once
#include <QLabel>
#include <QMouseEvent>

namespace coursebook {

// A picture that reports clicks and mouse moves.
class ClickImage : public QLabel {
    Q_OBJECT
public:
    explicit ClickImage(QWidget *parent = nullptr) : QLabel(parent)
    {
        setMouseTracking(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

signals:
    void clicked();
    void mouseMoved();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            emit clicked();
        QLabel::mouseReleaseEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        emit mouseMoved();
        QLabel::mouseMoveEvent(event);
    }
};

// A panel whose children all fill it, the later ones on top.
class FillArea : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        for (QObject *child : children()) {
            if (auto *w = qobject_cast<QWidget *>(child))
                w->setGeometry(rect());
        }
        QWidget::resizeEvent(event);
    }
};

} // namespace coursebook
