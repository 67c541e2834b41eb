// Without a session bus the programs switch it off rather than let the bus
// library start one that leaves its address in the home folder.
#include "common/core/sessionbus.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSessionBus : public QObject {
    Q_OBJECT
private slots:
    void preventAutolaunch_data();
    void preventAutolaunch();
};

// The bus address itself is the result: an existing one must stay untouched, while an unset or
// empty one must become "disabled:". Unset needs the "-" mark because an empty value is a case of
// its own.
void TestSessionBus::preventAutolaunch_data()
{
    QTest::addColumn<QByteArray>("address"); // "-": unset
    QTest::addColumn<bool>("fileNamedBus");  // a plain file where the user bus would be
    QTest::addColumn<QByteArray>("expected");
    QTest::addRow("unset") << QByteArray("-") << false << QByteArray("disabled:");
    QTest::addRow("empty") << QByteArray("") << false << QByteArray("disabled:");
    QTest::addRow("a plain file is no bus") << QByteArray("-") << true << QByteArray("disabled:");
    QTest::addRow("given") << QByteArray("unix:path=/run/x/bus") << false
                           << QByteArray("unix:path=/run/x/bus");
}

void TestSessionBus::preventAutolaunch()
{
    QFETCH(QByteArray, address);
    QFETCH(bool, fileNamedBus);
    QFETCH(QByteArray, expected);
    // A fresh runtime folder hides the bus of the user running the test, which could otherwise
    // change the outcome.
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    // The file closes at the end of this block but stays in the folder, empty, under the name a
    // bus socket would have.
    if (fileNamedBus) {
        QFile bus(runtime.filePath(QStringLiteral("bus")));
        QVERIFY(bus.open(QIODevice::WriteOnly));
    }
    const QByteArray oldAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    // The guard also runs when a failing QCOMPARE returns early, so it stands before the first
    // change to the environment.
    const auto restore = qScopeGuard([&] {
        qputenv("DBUS_SESSION_BUS_ADDRESS", oldAddress);
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
    });
    if (address == "-")
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    SessionBus::preventAutolaunch();
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), expected);
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
