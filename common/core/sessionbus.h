#pragma once

// The desktop's message bus (D-Bus), which assistive technologies are found
// through. The programs need none: without one they run as well.
namespace SessionBus {

// Call first in main(), before the application object. With no session bus
// given (DBUS_SESSION_BUS_ADDRESS unset or empty, and no user bus in
// $XDG_RUNTIME_DIR/bus), the bus library would start one of its own on X11
// and leave its address under ~/.dbus; the programs write nothing the user
// keeps, so the bus is then switched off for this run ("disabled:").
void preventAutolaunch();

} // namespace SessionBus
