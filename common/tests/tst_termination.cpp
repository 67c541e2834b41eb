#include "common/core/termination.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// A signal leaves the main loop and every loop opened in it (a message box's),
// also one opened after the signal came, and the program ends normally.
class TestTermination : public QObject {
    Q_OBJECT
private slots:
    void signalLeavesEveryLoop_data();
    void signalLeavesEveryLoop();
};

void TestTermination::signalLeavesEveryLoop_data()
{
    QTest::addColumn<int>("sig");
    QTest::addColumn<bool>("early"); // sent before the application object exists
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGINT") << int(SIGINT) << false;
    QTest::newRow("SIGHUP") << int(SIGHUP) << false;
    QTest::newRow("SIGTERM before the application") << int(SIGTERM) << true;
    QTest::newRow("SIGHUP before the application") << int(SIGHUP) << true;
}

void TestTermination::signalLeavesEveryLoop()
{
    QFETCH(int, sig);
    QFETCH(bool, early);
    // each signal in a child of its own, as the handler is installed once
    const pid_t child = fork();
    if (child == 0) {
        int argc = 1;
        char name[] = "termination";
        char *argv[] = {name, nullptr};
        Termination::catchSignals();
        if (early)
            ::raise(sig);
        QCoreApplication app(argc, argv);
        Termination::endOnSignals();
        int nestedLoops = 0;
        QTimer::singleShot(0, &app, [&] {
            QEventLoop box; // a box open when the signal comes
            QTimer::singleShot(0, &box, [&] {
                if (!early)
                    ::raise(sig);
            });
            box.exec();
            ++nestedLoops;
            QEventLoop next; // one opened afterwards
            next.exec();
            ++nestedLoops;
        });
        QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(3); });
        const int rc = app.exec();
        _exit(rc == 0 && nestedLoops == 2 && Termination::requested() ? 0 : 1);
    }
    QVERIFY(child > 0);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status), "the child was killed by the signal");
    QCOMPARE(WEXITSTATUS(status), 0);
}

QTEST_GUILESS_MAIN(TestTermination)
#include "tst_termination.moc"
