#include "common/core/termination.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>

#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's exit status, or -1 when it was killed by a signal, or -2
// when it still ran after `seconds` (it is killed then).
int waitChild(pid_t child, int seconds)
{
    int status = 0;
    for (int i = 0; i < seconds * 100; ++i) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ::usleep(10000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -2;
}

} // namespace

// A signal leaves the main loop and every loop opened in it (a message box's),
// also one opened after the signal came, and the program ends normally.
class TestTermination : public QObject {
    Q_OBJECT
private slots:
    void signalLeavesEveryLoop_data();
    void signalLeavesEveryLoop();
    void ignoredStaysIgnored_data();
    void ignoredStaysIgnored();
    void blockedCallEnds_data();
    void blockedCallEnds();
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

void TestTermination::ignoredStaysIgnored_data()
{
    QTest::addColumn<int>("sig");
    QTest::newRow("SIGHUP under nohup") << int(SIGHUP);
    QTest::newRow("SIGINT of a background job") << int(SIGINT);
}

// A signal the starter ignores does not end the program; the others still do.
void TestTermination::ignoredStaysIgnored()
{
    QFETCH(int, sig);
    const pid_t child = fork();
    if (child == 0) {
        int argc = 1;
        char name[] = "termination";
        char *argv[] = {name, nullptr};
        std::signal(sig, SIG_IGN);
        Termination::catchSignals();
        QCoreApplication app(argc, argv);
        Termination::endOnSignals();
        QTimer::singleShot(0, &app, [sig] { ::raise(sig); });
        QTimer::singleShot(500, &app, [] { ::raise(SIGTERM); });
        QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(3); });
        const int rc = app.exec();
        struct sigaction now = {};
        ::sigaction(sig, nullptr, &now);
        // ended by the SIGTERM, the ignored one still ignored
        _exit(rc == 0 && Termination::requested() && now.sa_handler == SIG_IGN ? 0 : 1);
    }
    QVERIFY(child > 0);
    QCOMPARE(waitChild(child, 20), 0);
}

void TestTermination::blockedCallEnds_data()
{
    QTest::addColumn<int>("sig");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

// A signal while the main thread waits in a system call that is restarted
// after every interruption (a named pipe opened with no reader, as Qt's own
// opens retry): the program still ends, with status 0, soon.
void TestTermination::blockedCallEnds()
{
    QFETCH(int, sig);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    const pid_t child = fork();
    if (child == 0) {
        int argc = 1;
        char name[] = "termination";
        char *argv[] = {name, nullptr};
        Termination::catchSignals();
        QCoreApplication app(argc, argv);
        Termination::endOnSignals();
        QTimer::singleShot(0, &app, [&] {
            ::raise(sig);
            int fd;
            do
                fd = ::open(fifo.constData(), O_WRONLY);
            while (fd < 0 && errno == EINTR);
            _exit(4); // never opened: nobody reads
        });
        app.exec();
        _exit(5);
    }
    QVERIFY(child > 0);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(waitChild(child, 15), 0);
    QVERIFY2(clock.elapsed() < 6000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(TestTermination)
#include "tst_termination.moc"
