/* Takes keys for itself, as a screen reader takes its modifier key (Orca's
 * desktop layout: Insert and the keypad's Insert): grabs each named key with
 * every modifier on the root window, so that no other client gets it, prints
 * "ready" and then the name of each grabbed key pressed, one a line, until it
 * is ended.
 *
 *   grabkey KEYSYM...      e.g. grabkey Insert KP_Insert
 */
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <stdio.h>

int main(int argc, char **argv)
{
    Display *d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "grabkey: no display\n");
        return 2;
    }
    Window root = DefaultRootWindow(d);
    for (int i = 1; i < argc; ++i) {
        KeySym sym = XStringToKeysym(argv[i]);
        KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
        if (!code) {
            fprintf(stderr, "grabkey: no key %s\n", argv[i]);
            return 2;
        }
        XGrabKey(d, code, AnyModifier, root, True, GrabModeAsync, GrabModeAsync);
    }
    XSync(d, False);
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == KeyPress) {
            const char *name = XKeysymToString(XLookupKeysym(&e.xkey, 0));
            printf("%s\n", name ? name : "?");
            fflush(stdout);
        }
    }
}
