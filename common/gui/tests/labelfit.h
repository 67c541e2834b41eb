#pragma once
// For window tests: the labels of a window whose text does not fit them.
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace LabTesting {

// Each text label under root (hidden ones too) whose text, in its own font,
// is wider or taller than the label; one line per label.
inline QStringList cutLabels(const QWidget *root)
{
    QStringList cut;
    const QList<QLabel *> labels = root->findChildren<QLabel *>();
    for (const QLabel *l : labels) {
        if (l->text().trimmed().isEmpty() || !l->pixmap().isNull())
            continue;
        const QSize need = l->wordWrap() ? QSize(l->width(), l->heightForWidth(l->width()))
                                         : l->sizeHint();
        if (need.width() > l->width() || need.height() > l->height())
            cut << QStringLiteral("%1 \"%2\": %3 × %4, needs %5 × %6")
                       .arg(l->objectName(), l->text().left(60))
                       .arg(l->width()).arg(l->height()).arg(need.width()).arg(need.height());
    }
    return cut;
}

} // namespace LabTesting
