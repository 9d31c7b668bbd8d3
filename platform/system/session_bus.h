// SPDX-License-Identifier: MIT
#pragma once
// The session's D-Bus, which Qt's accessibility bridge connects to when a window is shown.

#include <string>

// Where the session names no D-Bus session bus (DBUS_SESSION_BUS_ADDRESS unset or empty), points
// DBUS_SESSION_BUS_ADDRESS at the bus of the runtime folder, $XDG_RUNTIME_DIR/bus (or
// /run/user/UID/bus), which is where the D-Bus library itself looks next: a session that has a bus
// there keeps it, and one without gets none. Left alone, the library would start a bus of its own
// for the X display (dbus-launch --autolaunch and a dbus-daemon), which outlives the program.
// Call before Qt starts.
void KeepToTheSessionsBus();

// The D-Bus address of the socket at Path: unix:path=PATH, each byte but those D-Bus leaves as they
// are (letters, digits, - _ / . \ *) written as %XX.
std::string UnixBusAddress(const std::string& Path);
