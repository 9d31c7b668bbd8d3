// SPDX-License-Identifier: MIT
#include "xsession/x_connection.h"

#include "system/exceptions.h"

namespace {

// Shared by all connections in the process; empty means that no error is waiting for Sync.
std::string FirstError;

int RecordError(Display* Connection, XErrorEvent* Event)
{
    if (FirstError.empty()) {
        char Text[256] = {};
        XGetErrorText(Connection, Event->error_code, Text, sizeof Text);
        FirstError = Text;
    }
    return 0;
}

Display* OpenDisplay()
{
    Display* const Connection = XOpenDisplay(nullptr);
    if (!Connection) {
        const char* const Name = XDisplayName(nullptr);
        throw Exception(std::string("Cannot open the display \"") + (Name ? Name : "") + "\"");
    }
    return Connection;
}

} // namespace

TXConnection::TXConnection() : FDisplay(OpenDisplay())
{
    // Installed only once the display is open: when OpenDisplay throws, no destructor runs to
    // restore the previous handler.
    FPreviousHandler = XSetErrorHandler(RecordError);
}

TXConnection::~TXConnection()
{
    XSetErrorHandler(FPreviousHandler);
    XCloseDisplay(FDisplay);
}

void TXConnection::Sync(const std::string& Doing) const
{
    // The round trip brings outstanding errors to RecordError before the test below; False keeps
    // queued events.
    XSync(FDisplay, False);
    if (!FirstError.empty()) {
        // Copied because the record must be empty again before the throw.
        const std::string Error = FirstError;
        FirstError.clear();
        throw Exception("Cannot " + Doing + ": " + Error);
    }
}
