// SPDX-License-Identifier: MIT
#pragma once
// A connection to the X server, for the helpers that drive the program's window from outside
// (x_close_window, the benchmarks' probe). Xlib reports protocol errors through a process-wide
// callback that must not throw: the first one is recorded and turned into an Exception at the
// next Sync, which clears it.

#include <X11/Xlib.h>

#include <string>

class TXConnection {
public:
    // Opens $DISPLAY; Exception when it cannot.
    TXConnection();
    ~TXConnection();
    TXConnection(const TXConnection&) = delete;
    TXConnection& operator=(const TXConnection&) = delete;

    Display* Get() const { return FDisplay; }
    Window Root() const { return DefaultRootWindow(FDisplay); }
    int Descriptor() const { return ConnectionNumber(FDisplay); }
    Atom Intern(const char* Name) const { return XInternAtom(FDisplay, Name, False); }

    // Waits until the server has handled every request; Exception when it refused one.
    void Sync(const std::string& Doing) const;

private:
    Display* const FDisplay;
    XErrorHandler FPreviousHandler = nullptr;
};
