/* Starts a program, waits until its first top-level window is mapped, then
 * plays a list of steps on it through XTest: the last one a timed click after
 * which it watches a rectangle of the window's pixels until the page shown
 * there has settled. Prints one line of milliseconds:
 *
 *   map click visible blocked blocked_all near before
 *
 *   map          process start -> window mapped
 *   click        window mapped -> the timed click sent
 *   visible      the timed click -> the rectangle first as it finally stays
 *   blocked      the longest answer to a ping between the timed click and
 *                the page visible: how long the window's thread was blocked
 *   blocked_all  the same from the window mapped on to the page visible
 *   near         the longest answer to a ping within 300 ms after one of the
 *                clicks before the timed one (a screen changing)
 *   before       the longest answer from the window mapped on to the timed
 *                click
 *
 * The pings are _NET_WM_PING client messages, which Qt answers on the
 * window's thread, sent every 5 ms while none is outstanding. "Settled" is:
 * unchanged for a second and holding dark pixels (text). When that does not
 * happen within the time limit it prints "nopage" with the times known and
 * exits with 3.
 *
 * Usage: pagewatch [-t SECONDS] [-o FINAL.ppm] -r WxH+X+Y STEP... -- program [arguments...]
 * Steps, relative to the window's client origin, run one after the other:
 *   w MS     wait MS milliseconds from the previous step (from the map first)
 *   c X Y    click at X, Y
 *   k TEXT   type TEXT (lower-case Latin letters and digits)
 *   p X Y    the timed click
 * No window manager expected. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static void sleep_ms(double ms)
{
    if (ms <= 0)
        return;
    struct timespec t = {(time_t)(ms / 1000), (long)((ms - (time_t)(ms / 1000) * 1000) * 1e6)};
    nanosleep(&t, NULL);
}

static Display *d;
static Window target;
static int origin_x, origin_y;
static Atom wm_protocols, net_wm_ping;
static double ping_sent = -1, last_ping = -1;
static long ping_serial;
/* every ping answered: when it was sent and how long its answer took */
static double *ping_at, *ping_late;
static size_t pings, ping_cap;
static pid_t child;

static void record_ping(double sent, double late)
{
    if (pings == ping_cap) {
        ping_cap = ping_cap ? 2 * ping_cap : 4096;
        ping_at = realloc(ping_at, ping_cap * sizeof *ping_at);
        ping_late = realloc(ping_late, ping_cap * sizeof *ping_late);
    }
    ping_at[pings] = sent;
    ping_late[pings] = late;
    ++pings;
}

/* The longest answer among the pings outstanding at some moment in [from, to]. */
static double worst_ping(double from, double to)
{
    double worst = 0;
    for (size_t p = 0; p < pings; ++p) {
        if (ping_at[p] <= to && ping_at[p] + ping_late[p] >= from && ping_late[p] > worst)
            worst = ping_late[p];
    }
    return worst;
}

static void locate(Window w)
{
    Window dummy;
    target = w;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &origin_x, &origin_y, &dummy);
}

static void send_ping(void)
{
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = target;
    e.xclient.message_type = wm_protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)net_wm_ping;
    e.xclient.data.l[1] = ++ping_serial;
    e.xclient.data.l[2] = (long)target;
    XSendEvent(d, target, False, NoEventMask, &e);
    XFlush(d);
    ping_sent = last_ping = now_ms();
}

/* Handles the pending events: answers to pings, windows mapped anew (the
 * toolkit may make its native window again for another kind of surface). */
static void pump(void)
{
    while (XPending(d)) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MapNotify && !e.xmap.override_redirect && e.xmap.window != target) {
            locate(e.xmap.window);
            ping_sent = -1;
        } else if (e.type == ClientMessage && e.xclient.message_type == wm_protocols
                   && (Atom)e.xclient.data.l[0] == net_wm_ping && e.xclient.data.l[1] == ping_serial
                   && ping_sent >= 0) {
            record_ping(ping_sent, now_ms() - ping_sent);
            ping_sent = -1;
        }
    }
    if (ping_sent < 0 && now_ms() - last_ping >= 5)
        send_ping();
}

/* Waits ms milliseconds while answering pings. */
static void idle(double ms)
{
    const double end = now_ms() + ms;
    for (;;) {
        pump();
        const double left = end - now_ms();
        if (left <= 0)
            return;
        sleep_ms(left < 1 ? left : 1);
    }
}

static void move_click(int x, int y)
{
    XTestFakeMotionEvent(d, -1, origin_x + x, origin_y + y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XFlush(d);
}

static void type_text(const char *text)
{
    for (const char *c = text; *c; ++c) {
        char name[2] = {*c, 0};
        KeyCode code = XKeysymToKeycode(d, XStringToKeysym(name));
        if (!code)
            continue;
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
    }
    XFlush(d);
}

struct frame {
    double t;
    unsigned char *px;
};

static void end_child(void)
{
    if (child > 0) {
        kill(child, SIGTERM);
        waitpid(child, NULL, 0);
        child = 0;
    }
}

static void save_ppm(const char *path, const unsigned char *px, int w, int h)
{
    FILE *f = fopen(path, "wb");
    if (!f)
        return;
    fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int i = 0; i < w * h; ++i) {
        const unsigned char rgb[3] = {px[4 * i + 2], px[4 * i + 1], px[4 * i]};
        fwrite(rgb, 1, 3, f);
    }
    fclose(f);
}

static void usage(const char *self)
{
    fprintf(stderr, "usage: %s [-t SECONDS] [-o FINAL.ppm] -r WxH+X+Y STEP... -- program [arguments...]\n",
            self);
    exit(2);
}

int main(int argc, char **argv)
{
    double limit = 20000;
    const char *final_path = NULL;
    int rw = 0, rh = 0, rx = 0, ry = 0;
    int i = 1;
    for (; i < argc && argv[i][0] == '-' && strcmp(argv[i], "--"); i += 2) {
        if (i + 1 >= argc)
            usage(argv[0]);
        if (!strcmp(argv[i], "-t"))
            limit = atof(argv[i + 1]) * 1000;
        else if (!strcmp(argv[i], "-o"))
            final_path = argv[i + 1];
        else if (!strcmp(argv[i], "-r")) {
            if (sscanf(argv[i + 1], "%dx%d+%d+%d", &rw, &rh, &rx, &ry) != 4)
                usage(argv[0]);
        } else
            usage(argv[0]);
    }
    const int first_step = i;
    while (i < argc && strcmp(argv[i], "--"))
        ++i;
    const int end_steps = i;
    if (i + 1 >= argc || rw <= 0 || rh <= 0)
        usage(argv[0]);
    char **program = argv + i + 1;

    d = XOpenDisplay(NULL);
    int ev, er, maj, min;
    if (!d || !XTestQueryExtension(d, &ev, &er, &maj, &min) || !XShmQueryExtension(d)) {
        fprintf(stderr, "no X display with XTest and MIT-SHM\n");
        return 2;
    }
    wm_protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    net_wm_ping = XInternAtom(d, "_NET_WM_PING", False);
    /* the answers to pings come to the root window with one of these masks */
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask | StructureNotifyMask);
    XSync(d, False);

    const double start = now_ms();
    child = fork();
    if (child == 0) {
        execvp(program[0], program);
        _exit(127);
    }
    double mapped = -1;
    while (mapped < 0 && now_ms() - start < 60000) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && !e.xmap.override_redirect) {
                mapped = now_ms();
                locate(e.xmap.window);
                break;
            }
        }
        sleep_ms(0.2);
    }
    if (mapped < 0) {
        fprintf(stderr, "no window within 60 s\n");
        end_child();
        return 2;
    }

    XShmSegmentInfo shm;
    XImage *img = XShmCreateImage(d, DefaultVisual(d, DefaultScreen(d)), DefaultDepth(d, DefaultScreen(d)),
                                  ZPixmap, NULL, &shm, rw, rh);
    if (!img || img->bits_per_pixel != 32) {
        fprintf(stderr, "a 32-bit screen is needed\n");
        end_child();
        return 2;
    }
    shm.shmid = shmget(IPC_PRIVATE, (size_t)img->bytes_per_line * rh, IPC_CREAT | 0600);
    shm.shmaddr = img->data = shmat(shm.shmid, NULL, 0);
    shm.readOnly = False;
    XShmAttach(d, &shm);
    XSync(d, False);
    shmctl(shm.shmid, IPC_RMID, NULL);

    double clicked = -1;
    double steps_at[64];
    int steps = 0;
    for (int s = first_step; s < end_steps; ++s) {
        const char *op = argv[s];
        if (!strcmp(op, "w") && s + 1 < end_steps) {
            idle(atof(argv[++s]));
        } else if (!strcmp(op, "k") && s + 1 < end_steps) {
            type_text(argv[++s]);
            idle(1);
        } else if ((!strcmp(op, "c") || !strcmp(op, "p")) && s + 2 < end_steps) {
            pump();
            move_click(atoi(argv[s + 1]), atoi(argv[s + 2]));
            if (op[0] == 'c' && steps < 64)
                steps_at[steps++] = now_ms();
            s += 2;
            if (op[0] == 'p') {
                clicked = now_ms();
                break;
            }
            idle(1);
        } else {
            fprintf(stderr, "bad step '%s'\n", op);
            end_child();
            return 2;
        }
    }
    if (clicked < 0) {
        fprintf(stderr, "no timed click (p X Y) among the steps\n");
        end_child();
        return 2;
    }

    /* every distinct picture of the rectangle with the time it was first seen */
    const size_t bytes = (size_t)rw * rh * 4;
    size_t count = 0, cap = 64;
    struct frame *frames = malloc(cap * sizeof *frames);
    double changed = now_ms();
    int settled = 0;
    while (now_ms() - clicked < limit) {
        pump();
        XShmGetImage(d, DefaultRootWindow(d), img, origin_x + rx, origin_y + ry, AllPlanes);
        const double t = now_ms();
        /* the pixels in a row-by-row copy without padding */
        unsigned char *px = malloc(bytes);
        for (int y = 0; y < rh; ++y)
            memcpy(px + (size_t)y * rw * 4, img->data + (size_t)y * img->bytes_per_line, (size_t)rw * 4);
        if (count && !memcmp(frames[count - 1].px, px, bytes)) {
            free(px);
            if (t - changed >= 1000) {
                const unsigned char *last = frames[count - 1].px;
                int dark = 0;
                for (size_t p = 0; p < bytes; p += 4)
                    dark += last[p] + last[p + 1] + last[p + 2] < 3 * 96;
                if (dark >= 20) {
                    settled = 1;
                    break;
                }
            }
        } else {
            if (count == cap)
                frames = realloc(frames, (cap *= 2) * sizeof *frames);
            frames[count].t = t;
            frames[count].px = px;
            ++count;
            changed = t;
        }
        sleep_ms(2);
    }

    double visible = -1;
    if (settled) {
        /* the first picture that is (nearly) the final one: the final one
         * may differ in a blinking caret or a scroll bar's shade */
        const unsigned char *last = frames[count - 1].px;
        for (size_t f = 0; f < count && visible < 0; ++f) {
            size_t same = 0;
            for (size_t p = 0; p < bytes; p += 4)
                same += !memcmp(frames[f].px + p, last + p, 3);
            if (same >= (size_t)rw * rh * 995 / 1000)
                visible = frames[f].t - clicked;
        }
        if (final_path)
            save_ppm(final_path, last, rw, rh);
    } else if (final_path && count) {
        save_ppm(final_path, frames[count - 1].px, rw, rh);
    }
    XShmDetach(d, &shm);
    shmdt(shm.shmaddr);
    end_child();
    XCloseDisplay(d);

    /* a ping still unanswered counts as it stands: a thread that never
     * answers shows as blocked */
    if (ping_sent >= 0)
        record_ping(ping_sent, now_ms() - ping_sent);
    double near = 0;
    for (int k = 0; k < steps; ++k) {
        const double to = steps_at[k] + 300 < clicked ? steps_at[k] + 300 : clicked;
        const double w = worst_ping(steps_at[k], to);
        if (w > near)
            near = w;
    }
    const double before = worst_ping(mapped, clicked);
    if (!settled) {
        const double t = now_ms();
        printf("nopage %.1f %.1f - %.1f %.1f %.1f %.1f\n", mapped - start, clicked - mapped, worst_ping(clicked, t),
               worst_ping(mapped, t), near, before);
        return 3;
    }
    printf("%.1f %.1f %.1f %.1f %.1f %.1f %.1f\n", mapped - start, clicked - mapped, visible,
           worst_ping(clicked, clicked + visible), worst_ping(mapped, clicked + visible), near, before);
    return 0;
}
