#pragma once
// For window tests: the labels of a window whose text does not fit them.
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace LabTesting {

// Each text label under root (hidden ones too) whose text, in its own font,
// is wider than the label, or whose ink (all lines of a wrapped or multi-line
// text) is taller; one line per label.
inline QStringList cutLabels(const QWidget *root)
{
    QStringList cut;
    const QList<QLabel *> labels = root->findChildren<QLabel *>();
    for (const QLabel *l : labels) {
        if (l->text().trimmed().isEmpty() || !l->pixmap().isNull())
            continue;
        // A line of text needs its advance across and its ink's height: the
        // line spacing around the ink may be cut.
        QSize need = l->wordWrap() ? QSize(l->width(), l->heightForWidth(l->width()))
                                   : l->sizeHint();
        if (!l->wordWrap() && !l->text().contains(QLatin1Char('\n')) && l->textFormat() != Qt::RichText)
            need.setHeight(QFontMetrics(l->font()).tightBoundingRect(l->text()).height());
        if (need.width() > l->width() || need.height() > l->height())
            cut << QStringLiteral("%1 \"%2\": %3 × %4, needs %5 × %6")
                       .arg(l->objectName(), l->text().left(60))
                       .arg(l->width()).arg(l->height()).arg(need.width()).arg(need.height());
    }
    return cut;
}

} // namespace LabTesting
