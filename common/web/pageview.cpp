#include "common/web/pageview.h"
#include "common/gui/accessibility.h"
#include "common/core/datafile.h"
#include "common/core/messages.h"
#include "common/gui/windows.h"
#include "common/pageengine/pageengine.h"
#include "common/web/websetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <QLibrary>
#include <QVBoxLayout>

namespace {

struct Engine {
    bool tried = false;
    QString error;
    LabPageEngineCreate create = nullptr;
    LabPageEngineLoad load = nullptr;
    LabPageEngineHtml html = nullptr;
    LabPageEngineText text = nullptr;
};

// Loads the page engine module once per run, from beside the program only.
Engine &pageEngine()
{
    static Engine e;
    if (e.tried)
        return e;
    e.tried = true;
    WebSetup::prepareBeforeFirstPage();
    QLibrary lib(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lab_pageengine")));
    if (!lib.load()) {
        e.error = lib.errorString();
        return e;
    }
    e.create = reinterpret_cast<LabPageEngineCreate>(lib.resolve(LAB_PAGE_ENGINE_CREATE));
    e.load = reinterpret_cast<LabPageEngineLoad>(lib.resolve(LAB_PAGE_ENGINE_LOAD));
    e.html = reinterpret_cast<LabPageEngineHtml>(lib.resolve(LAB_PAGE_ENGINE_HTML));
    e.text = reinterpret_cast<LabPageEngineText>(lib.resolve(LAB_PAGE_ENGINE_TEXT));
    if (e.create && e.load && e.html && e.text)
        return e; // the module stays loaded for the rest of the run
    e.create = nullptr;
    e.error = lib.errorString();
    lib.unload();
    return e;
}

// A view made ahead of the first page, not yet given to a PageView.
QWidget *g_spareView = nullptr;
// A page view has made or taken its view: the engine needs no spare.
bool g_viewMade = false;

// Hidden inside the window, it goes with the window as every page view does.
void makeSpareView(QWidget *window)
{
    Engine &e = pageEngine();
    if (!e.create || g_spareView || g_viewMade)
        return;
    // the engine's own start comes with the first view
    g_spareView = e.create(window);
    g_spareView->hide();
    QObject::connect(g_spareView, &QObject::destroyed, [] { g_spareView = nullptr; });
    // its page in a pass of its own, unless a page is asked for before
    QWidget *view = g_spareView;
    QTimer::singleShot(0, view, [view] {
        if (view == g_spareView)
            pageEngine().text(view, [](const QString &) {});
    });
}

} // namespace

// After the window's first paint: the shared context, the module, the view,
// each in a pass of its own through the event loop.
void PageView::prepareEngineAfterFirstPaint(QWidget *window)
{
    afterFirstPaint(window, [window] {
        WebSetup::prepareBeforeFirstPage();
        QTimer::singleShot(0, window, [window] {
            pageEngine();
            QTimer::singleShot(0, window, [window] { makeSpareView(window); });
        });
    });
}

PageView::PageView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    LabAccessibility::describe(this, QAccessible::Document, QStringLiteral("Страница"));
}

bool PageView::createEngine()
{
    Engine &e = pageEngine();
    if (!e.create) {
        Messages::error(QStringLiteral("Не удалось загрузить модуль просмотра страниц:\n") + e.error);
        return false;
    }
    g_viewMade = true;
    if (g_spareView) {
        m_view = g_spareView;
        g_spareView = nullptr;
        m_view->setParent(this);
        m_view->show();
    } else {
        m_view = e.create(this);
    }
    layout()->addWidget(m_view);
    connect(m_view, SIGNAL(loadFinished(bool)), this, SLOT(engineLoaded(bool)));
    return true;
}

void PageView::showFile(const QString &path)
{
    m_path = path;
    if (!m_view && !createEngine())
        return;
    const QString cause = DataFile::check(path);
    m_missing = !cause.isEmpty();
    if (m_missing)
        pageEngine().html(m_view, labUnavailablePage(path, QFileInfo::exists(path), cause));
    else
        pageEngine().load(m_view, path);
}

void PageView::engineLoaded(bool ok)
{
    emit pageLoaded(ok && !m_missing);
}

void PageView::pageText(const std::function<void(const QString &)> &callback) const
{
    if (!m_view) {
        callback(QString());
        return;
    }
    pageEngine().text(m_view, callback);
}
