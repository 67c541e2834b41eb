#pragma once

// Ending a program on SIGTERM, SIGINT and SIGHUP (a desktop logout, Ctrl+C,
// a closed terminal) the way a normal close ends it: the main event loop is
// left (a modal box that is open is left too, without an answer), so that
// main() returns and every window, scratch file and page engine is taken
// down by its owner. A second signal ends the program at once.
namespace Termination {

// Call once, after the application object exists.
void endOnSignals();

// True once a signal has asked the program to end.
bool requested();

} // namespace Termination
