#pragma once
#include <QFrame>

namespace reliabilitylab {

// A panel with a background colour and a caption in its middle.
class WorkPanel : public QFrame {
    Q_OBJECT
public:
    WorkPanel(QWidget *parent, const QColor &colour, const QString &caption = QString());
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
};

} // namespace reliabilitylab
