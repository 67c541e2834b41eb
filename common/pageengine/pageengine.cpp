#include "common/pageengine/pageengine.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

extern "C" {

Q_DECL_EXPORT QWidget *labPageEngineCreate(QWidget *parent)
{
    return new QWebEngineView(parent);
}

Q_DECL_EXPORT void labPageEngineLoad(QWidget *view, const QString &path)
{
    static_cast<QWebEngineView *>(view)->load(QUrl::fromLocalFile(path));
}

Q_DECL_EXPORT void labPageEngineHtml(QWidget *view, const QString &html)
{
    static_cast<QWebEngineView *>(view)->setHtml(html);
}

Q_DECL_EXPORT void labPageEngineText(QWidget *view,
                                     const std::function<void(const QString &)> &callback)
{
    static_cast<QWebEngineView *>(view)->page()->toPlainText(callback);
}

} // extern "C"
