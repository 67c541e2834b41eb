#pragma once

// Ending a program on SIGTERM, SIGINT and SIGHUP (a desktop logout, Ctrl+C,
// a closed terminal) the way a normal close ends it: the main event loop is
// left (a modal box that is open is left too, without an answer), so that
// main() returns and every window, scratch file and page engine is taken
// down by its owner. A second signal ends the program at once, and so does
// the first when the event loop does not take it up within three seconds (the program
// blocked in a system call). A signal the starter set to be ignored (nohup)
// stays ignored.
namespace Termination {

// Call first in main(), before the application object: a signal from then on
// is kept until endOnSignals() acts on it.
void catchSignals();

// Call once, after the application object exists (catches the signals too if
// catchSignals() was not called).
void endOnSignals();

// True once a signal has asked the program to end.
bool requested();

} // namespace Termination
