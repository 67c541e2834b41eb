#include "common/core/sessionbus.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

namespace SessionBus {

void preventAutolaunch()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const QFileInfo bus(runtime + QStringLiteral("/bus"));
        if (bus.exists() && !bus.isDir() && !bus.isFile())
            return; // the user's bus (a socket), which the library finds itself
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
}

} // namespace SessionBus
