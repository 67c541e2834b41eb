#include "common/web/pageview.h"
#include "common/gui/accessibility.h"
#include "common/core/datafile.h"
#include "common/core/messages.h"
#include "common/pageengine/pageengine.h"
#include "common/web/websetup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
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

bool g_prepareAhead = false;

// The input that may change a screen: a press, a key, the wheel.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

// Makes a view's engine ready one step at a time, each step only once the
// student has given no input for a while: the screen the input brought is
// drawn and answers before the engine's start holds the thread.
class PageView::Preparation : public QObject {
public:
    static constexpr int QuietMs = 300;

    explicit Preparation(PageView *view) : QObject(view), m_view(view)
    {
        m_sinceInput.start(); // called as a screen changes
        qApp->installEventFilter(this);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
        m_timer.start(QuietMs);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (isInput(event->type()))
            m_sinceInput.restart();
        return false;
    }

private:
    void step()
    {
        if (!m_view->m_path.isEmpty()) {
            finish(); // the first page came first
            return;
        }
        const qint64 quiet = m_sinceInput.elapsed();
        if (quiet < QuietMs) {
            m_timer.start(int(QuietMs - quiet));
            return;
        }
        switch (m_step++) {
        case 0: // the shared OpenGL context
            WebSetup::prepareBeforeFirstPage();
            break;
        case 1: // Qt WebEngine's libraries
            pageEngine();
            break;
        case 2: // the engine's own start, with the view in its place
            if (!pageEngine().create) {
                finish(); // the first page tells
                return;
            }
            m_view->makeView();
            break;
        default: { // a page in the view starts the engine's page process
            QWidget *view = m_view->m_view;
            pageEngine().text(view, [](const QString &) {});
            finish();
            return;
        }
        }
        m_timer.start(0);
    }

    void finish()
    {
        qApp->removeEventFilter(this);
        m_view->m_preparation = nullptr;
        deleteLater();
    }

    PageView *m_view;
    QElapsedTimer m_sinceInput;
    QTimer m_timer;
    int m_step = 0;
};

void PageView::setPrepareAhead(bool on)
{
    g_prepareAhead = on;
}

void PageView::prepareEngine()
{
    if (!g_prepareAhead || m_view || m_preparation)
        return;
    m_preparation = new Preparation(this);
}

PageView::PageView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // made for its pages before it is shown (a window shown before its view
    // comes asks for it itself)
    if (!window()->testAttribute(Qt::WA_WState_Created))
        WebSetup::prepareWindow(window());
    LabAccessibility::describe(this, QAccessible::Document, QStringLiteral("Страница"));
}

bool PageView::createEngine()
{
    Engine &e = pageEngine();
    if (!e.create) {
        Messages::error(QStringLiteral("Не удалось загрузить модуль просмотра страниц:\n") + e.error);
        return false;
    }
    makeView();
    return true;
}

void PageView::makeView()
{
    m_view = pageEngine().create(this);
    layout()->addWidget(m_view);
    connect(m_view, SIGNAL(loadFinished(bool)), this, SLOT(engineLoaded(bool)));
}

void PageView::showFile(const QString &path, const QString &section)
{
    m_path = path;
    if (!m_view && !createEngine())
        return;
    const QString cause = DataFile::check(path);
    m_missing = !cause.isEmpty();
    if (m_missing)
        pageEngine().html(m_view, labUnavailablePage(path, QFileInfo::exists(path), cause));
    else
        pageEngine().load(m_view, path, section);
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
