// The reference: a bare Qt Widgets window of the main window's size. With
// BARE_SHARE_GL set it shares OpenGL contexts as the programs must for Qt
// WebEngine (Qt then makes its global OpenGL context at start-up). It keeps
// the programs' bus rule: no session bus of its own.
#include "common/core/sessionbus.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    SessionBus::preventAutolaunch();
    if (qEnvironmentVariableIsSet("BARE_SHARE_GL"))
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(800, 600);
    window.setWindowTitle(QStringLiteral("bare"));
    window.show();
    return app.exec();
}
