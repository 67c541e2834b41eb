#include "common/core/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Termination {
namespace {

int s_pipe[2] = {-1, -1};
bool s_requested = false;
// set once an event loop watches the pipe
volatile sig_atomic_t s_watched = 0;
const int s_signals[] = {SIGTERM, SIGINT, SIGHUP};

// Seconds the event loop has to take up a signal before the program ends
// without it (the main thread blocked in a system call, which the handler's
// return restarts).
const unsigned s_graceSeconds = 3;

void onSignal(int sig)
{
    // a second one takes the default action
    std::signal(sig, SIG_DFL);
    const char byte = char(sig);
    const int saved = errno;
    [[maybe_unused]] const ssize_t n = ::write(s_pipe[1], &byte, 1);
    if (s_watched)
        ::alarm(s_graceSeconds);
    errno = saved;
}

// The event loop did not answer the signal in time: ended as asked, at once.
void onGrace(int)
{
    ::_exit(0);
}

// Leaves every event loop that runs now, and every one that starts later
// (a box shown before the main loop runs), until the main loop has ended.
void leave()
{
    QCoreApplication::exit(0);
    auto *again = new QTimer(QCoreApplication::instance());
    again->setInterval(0);
    QObject::connect(again, &QTimer::timeout, again, [] { QCoreApplication::exit(0); });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, again,
                     &QObject::deleteLater);
    again->start();
}

} // namespace

bool requested()
{
    return s_requested;
}

void catchSignals()
{
    if (s_pipe[0] >= 0)
        return;
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction grace = {};
    grace.sa_handler = onGrace;
    sigemptyset(&grace.sa_mask);
    ::sigaction(SIGALRM, &grace, nullptr);
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : s_signals) {
        // a signal the starter ignores stays ignored (nohup, a shell's
        // background job)
        struct sigaction was = {};
        if (::sigaction(sig, nullptr, &was) == 0 && was.sa_handler == SIG_IGN)
            continue;
        ::sigaction(sig, &sa, nullptr);
    }
}

void endOnSignals()
{
    static bool watched = false;
    if (watched || !QCoreApplication::instance())
        return;
    catchSignals();
    if (s_pipe[0] < 0)
        return;
    watched = true;
    s_watched = 1;
    // a signal that came before is in the pipe already and is acted on as
    // soon as an event loop runs
    auto *notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read,
                                         QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char buf[16];
        while (::read(s_pipe[0], buf, sizeof buf) > 0) {
        }
        ::alarm(0);
        s_requested = true;
        leave();
    });
}

} // namespace Termination
