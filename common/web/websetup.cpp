#include "common/web/websetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QtGlobal>
#include <unistd.h>

// Qt's own setter of the context that every shared context shares with (what
// Qt::AA_ShareOpenGLContexts makes at the application object's creation).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace WebSetup {

namespace {

bool g_software = false;
// prepareBeforeApplication() chose drawing through OpenGL
bool g_openGL = false;

// A setting of the user's on how Qt draws: it wins over ours.
bool userChoseGraphics()
{
    for (const char *name : {"QT_XCB_GL_INTEGRATION", "QT_QUICK_BACKEND", "QT_QUICK_BACKEND_FORCE",
                             "QMLSCENE_DEVICE", "QSG_RHI_BACKEND", "QT_OPENGL", "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION",
                             "QTWEBENGINE_CHROMIUM_FLAGS", "LIBGL_ALWAYS_SOFTWARE"}) {
        if (qEnvironmentVariableIsSet(name))
            return true;
    }
    return false;
}

// A GPU the process may use: a DRM device or NVIDIA's own device.
bool graphicsDevicePresent()
{
    if (!QDir(QStringLiteral("/dev/dri")).entryList(QDir::System | QDir::NoDotAndDotDot).isEmpty())
        return true;
    return QFile::exists(QStringLiteral("/dev/nvidia0"));
}

QtMessageHandler g_handler = nullptr;

// Qt warns that the attribute belongs before the application object; it is
// read only when a context is made, so setting it now does what it did there.
// Drawing without OpenGL, Qt also warns that the context cannot be made,
// which is expected.
void makeShareContextQuietly(QOpenGLContext *context)
{
    g_handler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (!text.contains(QLatin1String("must be set before QCoreApplication is created"))
            && !(g_software && text.contains(QLatin1String("Cannot create platform OpenGL context"))))
            g_handler(type, context, text);
    });
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qInstallMessageHandler(g_handler);
}

QtMessageHandler g_engineHandler = nullptr;

// Drawing without OpenGL was chosen: Qt WebEngine's notes that it draws
// without (a warning that it found no OpenGL of Qt's, and the summary of its
// graphics set-up given at every start) say what is expected. Every other
// message passes, and the user's own logging rules still show the summary.
void quietenSoftwareNotes()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    g_engineHandler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (type == QtWarningMsg && text.trimmed() == QLatin1String("No suitable graphics backend found"))
            return;
        g_engineHandler(type, context, text);
    });
}

} // namespace

void prepareBeforeApplication()
{
    // Nothing is kept between runs: no shader cache in the user's home.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Without a graphics device OpenGL is Mesa's software renderer anyway:
    // drawing without it spares loading it and the main window is not made
    // anew for an OpenGL surface at the first page.
    g_software = !userChoseGraphics() && !graphicsDevicePresent();
    if (g_software) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
        qputenv("QT_QUICK_BACKEND", "software");
    }
    g_openGL = !g_software;
}

void prepareBeforeFirstPage()
{
    if (QOpenGLContext::globalShareContext())
        return;
    // Chromium builds a page's accessible tree (its text, headings and
    // links for a screen reader) only when asked to; the page engine reads
    // its flags when it starts, after this.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const QByteArray accessibility("--force-renderer-accessibility");
    if (!flags.contains(accessibility)) {
        if (!flags.isEmpty())
            flags += ' ';
        flags += accessibility;
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
    // As Qt does for Qt::AA_ShareOpenGLContexts: the context is shared even
    // when it could not be made (Qt WebEngine then draws without it).
    auto *context = new QOpenGLContext();
    makeShareContextQuietly(context);
    qt_gl_set_global_share_context(context); // kept for the rest of the run
    if (g_software)
        quietenSoftwareNotes();
}

void prepareWindow(QWidget *window)
{
    static const QString mark = QStringLiteral("OpenGLWindowMark");
    if (!g_openGL || window->findChild<QOpenGLWidget *>(mark, Qt::FindDirectChildrenOnly))
        return;
    // the compositor of an OpenGL window shares with the engine's context
    prepareBeforeFirstPage();
    const QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    if (!shared || !shared->isValid())
        return; // the engine draws without OpenGL then
    auto *child = new QOpenGLWidget(window);
    child->setObjectName(mark);
    child->hide();
}

} // namespace WebSetup
