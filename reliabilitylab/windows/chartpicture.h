#pragma once
#include <QImage>
#include <QWidget>

namespace reliabilitylab {

// A 350 × 250 picture shown transparent: its white pixels let the panel
// behind show.
class ChartPicture : public QWidget {
    Q_OBJECT
public:
    explicit ChartPicture(QWidget *parent);
    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }
    // Call after drawing into image().
    void pictureChanged();
    // What the chart shows, in words, for assistive technologies.
    void setText(const QString &text);
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QImage m_image;
    QImage m_shown; // premultiplied, white made transparent
    QString m_text;
};

} // namespace reliabilitylab
