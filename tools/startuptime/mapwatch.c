/* Starts a program and prints the milliseconds from its start to the moment
 * its first top-level window is mapped on the X display, and to the moment
 * the program first drew into it, then ends it.
 * Usage: mapwatch program [arguments...]   (no window manager expected)
 * Output: "<mapped> <painted>". The server clears a window to its background
 * when it maps it, which the Damage extension reports first; the program's
 * own first drawing is the next damage to the window. */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <stdio.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s program [arguments...]\n", argv[0]);
        return 2;
    }
    // the server may still be closing the last program's connections
    Display *d = NULL;
    for (int tries = 0; !d && tries < 20; ++tries) {
        d = XOpenDisplay(NULL);
        if (!d)
            usleep(50000);
    }
    if (!d) {
        fprintf(stderr, "no X display\n");
        return 2;
    }
    int damageEvent, damageError;
    if (!XDamageQueryExtension(d, &damageEvent, &damageError)) {
        fprintf(stderr, "the X server has no Damage extension\n");
        return 2;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int rc = 1;
    double mapped = -1;
    Window window = 0;
    int damages = 0;
    const int fd = ConnectionNumber(d);
    while (now_ms() - start < 60000) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && !e.xmap.override_redirect && mapped < 0) {
                mapped = now_ms() - start;
                window = e.xmap.window;
                XDamageCreate(d, window, XDamageReportRawRectangles);
                XFlush(d);
            } else if (e.type == damageEvent + XDamageNotify
                       && ((XDamageNotifyEvent *)&e)->drawable == window && ++damages == 2) {
                printf("%.1f %.1f\n", mapped, now_ms() - start);
                rc = 0;
                goto done;
            }
        }
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            fprintf(stderr, "the program ended (status %d) before it drew its window\n", status);
            pid = 0;
            goto done;
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        struct timeval tv = {0, 20000};
        select(fd + 1, &fds, NULL, NULL, &tv);
    }
    fprintf(stderr, "no window drawn within 60 s\n");
done:
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, NULL, 0);
    }
    XCloseDisplay(d);
    return rc;
}
