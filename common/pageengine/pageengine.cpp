#include "common/pageengine/pageengine.h"
#include "common/core/datafile.h"

#include <QFileInfo>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace {

// Why a local file must not be handed to the engine: a pipe or a device in a
// page's place would hold the engine's reading thread for ever (and the
// program at its exit). Empty for a readable regular file and for a missing
// one, which the engine reports itself.
QString refusal(const QUrl &url)
{
    if (!url.isLocalFile())
        return QString();
    const QString path = url.toLocalFile();
    if (!QFileInfo::exists(path))
        return QString();
    return DataFile::check(path);
}

// Pictures and frames of a page: a file that is not a regular one is not read.
class Interceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (!refusal(info.requestUrl()).isEmpty())
            info.block(true);
    }
};

// A link to such a file shows our short page instead.
class Page : public QWebEnginePage {
public:
    explicit Page(QObject *parent) : QWebEnginePage(parent)
    {
        setUrlRequestInterceptor(new Interceptor(this));
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        const QString cause = refusal(url);
        if (cause.isEmpty())
            return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
        if (isMainFrame)
            setHtml(labUnavailablePage(url.toLocalFile(), true, cause));
        return false;
    }
};

} // namespace

extern "C" {

Q_DECL_EXPORT QWidget *labPageEngineCreate(QWidget *parent)
{
    auto *view = new QWebEngineView(parent);
    view->setPage(new Page(view));
    return view;
}

Q_DECL_EXPORT void labPageEngineLoad(QWidget *view, const QString &path, const QString &section)
{
    auto *v = static_cast<QWebEngineView *>(view);
    QUrl url = QUrl::fromLocalFile(path);
    if (!section.isEmpty())
        url.setFragment(section);
    const QString cause = refusal(url);
    if (cause.isEmpty())
        v->load(url);
    else
        v->setHtml(labUnavailablePage(path, true, cause));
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
