#include "common/web/websetup.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <unistd.h>

namespace WebSetup {

void prepareBeforeApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Nothing is kept between runs: no shader cache in the user's home.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace WebSetup
