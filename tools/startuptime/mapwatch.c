/* Starts a program and prints the milliseconds from its start to the moment
 * its first top-level window is mapped on the X display, and to the moment
 * the program first drew into it, then ends it.
 * Usage: mapwatch [-w MS] program [arguments...]   (no window manager expected)
 * Output: "<mapped> <painted>", with -w also "<longest> <at>": for MS
 * milliseconds after the first drawing the window is pinged every 5 ms
 * (_NET_WM_PING, answered on the window's thread); <longest> is the longest
 * answer, how long the thread was busy with one step, <at> when that ping was
 * sent, in milliseconds after the first drawing.
 *
 * Nothing races: the watcher asks for the map requests of top-level windows
 * (as a window manager does), so a window is mapped only by the watcher,
 * after it has begun to watch the window's damage; what the server itself
 * draws at the map (the window's background) is reported before the map
 * request's answer, so the program's own first drawing is the first damage
 * after it. */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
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

static Display *d;
static Atom wm_protocols, net_wm_ping;

static void send_ping(Window w, long serial)
{
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = wm_protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)net_wm_ping;
    e.xclient.data.l[1] = serial;
    e.xclient.data.l[2] = (long)w;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

/* Passes on what the program asks of its windows; the first top-level
 * window mapped is returned in *first with the damage object made before. */
static void redirect(XEvent *e, Window *first, double *mapped, double start)
{
    if (e->type == ConfigureRequest) {
        XConfigureRequestEvent *r = &e->xconfigurerequest;
        XWindowChanges c = {r->x, r->y, r->width, r->height, r->border_width, r->above, r->detail};
        XConfigureWindow(d, r->window, (unsigned)r->value_mask, &c);
    } else if (e->type == CirculateRequest) {
        XCirculateSubwindows(d, e->xcirculaterequest.parent,
                             e->xcirculaterequest.place == PlaceOnTop ? RaiseLowest : LowerHighest);
    } else if (e->type == MapRequest) {
        const Window w = e->xmaprequest.window;
        if (!*first) {
            XDamageCreate(d, w, XDamageReportRawRectangles);
            *first = w;
        }
        XMapWindow(d, w);
        if (*mapped < 0 && w == *first) {
            *mapped = now_ms() - start;
            XSync(d, False); /* the server's own clearing is queued now */
        }
    }
}

int main(int argc, char **argv)
{
    double watch = 0;
    int arg = 1;
    if (argc > 2 && !strcmp(argv[1], "-w")) {
        watch = atof(argv[2]);
        arg = 3;
    }
    if (argc <= arg) {
        fprintf(stderr, "usage: %s [-w MS] program [arguments...]\n", argv[0]);
        return 2;
    }
    // the server may still be closing the last program's connections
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
    wm_protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    net_wm_ping = XInternAtom(d, "_NET_WM_PING", False);
    XSelectInput(d, DefaultRootWindow(d), SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(d, False);
    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[arg], argv + arg);
        _exit(127);
    }
    int rc = 1;
    double mapped = -1, painted = -1;
    Window window = 0;
    int cleared = 0; /* the damage before the map request's answer is the server's */
    double ping_sent = -1, longest = 0, longest_at = 0;
    long serial = 0;
    const int fd = ConnectionNumber(d);
    while (now_ms() - start < 60000) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == ConfigureRequest || e.type == CirculateRequest || e.type == MapRequest) {
                const int before = mapped < 0;
                redirect(&e, &window, &mapped, start);
                if (before && mapped >= 0)
                    cleared = 1;
            } else if (e.type == damageEvent + XDamageNotify
                       && ((XDamageNotifyEvent *)&e)->drawable == window && mapped >= 0) {
                if (cleared == 1 && !XPending(d))
                    cleared = 2; /* the queue read at the sync is done */
                if (cleared == 2 && painted < 0)
                    painted = now_ms() - start;
            } else if (e.type == ClientMessage && e.xclient.message_type == wm_protocols
                       && (Atom)e.xclient.data.l[0] == net_wm_ping && e.xclient.data.l[1] == serial
                       && ping_sent >= 0) {
                const double late = now_ms() - ping_sent;
                if (late > longest) {
                    longest = late;
                    longest_at = ping_sent - start - painted;
                }
                ping_sent = -1;
            }
            if (cleared == 1 && !XPending(d))
                cleared = 2;
        }
        if (painted >= 0) {
            const double t = now_ms() - start;
            if (t - painted >= watch) {
                if (ping_sent >= 0 && now_ms() - ping_sent > longest) {
                    longest = now_ms() - ping_sent; /* still unanswered */
                    longest_at = ping_sent - start - painted;
                }
                if (watch > 0)
                    printf("%.1f %.1f %.1f %.1f\n", mapped, painted, longest, longest_at);
                else
                    printf("%.1f %.1f\n", mapped, painted);
                rc = 0;
                goto done;
            }
            if (ping_sent < 0 || now_ms() - ping_sent > 5000) {
                static double last;
                if (now_ms() - last >= 5) {
                    send_ping(window, ++serial);
                    ping_sent = last = now_ms();
                }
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
        struct timeval tv = {0, painted >= 0 ? 1000 : 20000};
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
