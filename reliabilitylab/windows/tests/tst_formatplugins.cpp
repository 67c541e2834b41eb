// Making the program's windows, as at start-up, reads every picture in a
// fixed format: no image-format plugin is loaded (each costs its load, and a
// reader that guesses loads all nine).
#include "windows/tests/labfixture.h"
#include "windows/tform1.h"

#include <QFile>
#include <QtTest>

using namespace reliabilitylab;
using namespace reliabilitylab::testing;

namespace {

// The image-format plugins mapped into this process.
QStringList loadedFormatPlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("no /proc/self/maps")};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf("/imageformats/");
        if (at >= 0) {
            const QString name = QString::fromLocal8Bit(line.mid(at + 14));
            if (!plugins.contains(name))
                plugins << name;
        }
    }
    return plugins;
}

} // namespace

class TestFormatPlugins : public QObject {
    Q_OBJECT
private slots:
    void windowsLoadNoFormatPlugin();
};

void TestFormatPlugins::windowsLoadNoFormatPlugin()
{
    enterRunDir();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(loadedFormatPlugins(), QStringList());
    LabWindows lab;
    QVERIFY(shown(lab.windows().form1));
    QCOMPARE(loadedFormatPlugins(), QStringList());
}

QTEST_MAIN(TestFormatPlugins)
#include "tst_formatplugins.moc"
