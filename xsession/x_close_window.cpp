// SPDX-License-Identifier: MIT
// x_close_window: asks an X window to close as a window manager's close button does, by sending
// it a WM_PROTOCOLS client message that carries WM_DELETE_WINDOW. What happens next is up to the
// window's owner: nothing is destroyed and no client is killed here.
//
// Usage: x_close_window WINDOW_ID   (decimal, or hexadecimal with 0x as xwininfo prints it)
// Exit codes: 0 the request was delivered; 1 it could not be (no display, no such window, or the
// window does not take part in WM_DELETE_WINDOW); 2 a bad argument.

#include "system/exceptions.h"
#include "xsession/x_connection.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* Usage = "usage: x_close_window WINDOW_ID";

struct TXFree {
    void operator()(Atom* Atoms) const { XFree(Atoms); }
};

Window ParseWindowId(const std::string& Text)
{
    std::size_t Used = 0;
    unsigned long Id = 0;
    try {
        Id = std::stoul(Text, &Used, 0);
    } catch (const std::logic_error&) {
        Used = 0;
    }
    // Resource ids have 29 bits; 0 is None.
    if (Used == 0 || Used != Text.size() || Id == 0 || Id > 0x1FFFFFFFul)
        throw std::invalid_argument("not a window id: \"" + Text + "\"");
    return static_cast<Window>(Id);
}

// A window manager sends WM_DELETE_WINDOW only to windows that list it in WM_PROTOCOLS; to the
// others its close button kills the client, which is no polite close.
bool TakesDeleteWindow(const TXConnection& Server, Window Target, Atom DeleteWindow)
{
    Atom* Listed = nullptr;
    int Count = 0;
    const Status Found = XGetWMProtocols(Server.Get(), Target, &Listed, &Count);
    const std::unique_ptr<Atom, TXFree> Owned(Listed);
    Server.Sync("read the protocols of the window");
    return Found != 0 && std::find(Listed, Listed + Count, DeleteWindow) != Listed + Count;
}

void AskToClose(Window Target)
{
    const TXConnection Server;
    const Atom Protocols = Server.Intern("WM_PROTOCOLS");
    const Atom DeleteWindow = Server.Intern("WM_DELETE_WINDOW");
    if (!TakesDeleteWindow(Server, Target, DeleteWindow))
        throw Exception("The window does not take WM_DELETE_WINDOW, so it cannot be closed politely");

    XEvent Event{};
    Event.xclient.type = ClientMessage;
    Event.xclient.window = Target;
    Event.xclient.message_type = Protocols;
    Event.xclient.format = 32;
    Event.xclient.data.l[0] = static_cast<long>(DeleteWindow);
    Event.xclient.data.l[1] = CurrentTime;
    // An empty event mask delivers the message to the client that created the window.
    if (XSendEvent(Server.Get(), Target, False, NoEventMask, &Event) == 0)
        throw Exception("Cannot send WM_DELETE_WINDOW to the window");
    Server.Sync("send WM_DELETE_WINDOW to the window");
}

} // namespace

int main(int argc, char** argv)
{
    Window Target = None;
    try {
        if (argc != 2) throw std::invalid_argument("one window id expected");
        Target = ParseWindowId(argv[1]);
    } catch (const std::invalid_argument& Error) {
        std::cerr << "x_close_window: " << Error.what() << '\n' << Usage << '\n';
        return 2;
    }
    try {
        AskToClose(Target);
    } catch (const Exception& Error) {
        std::cerr << "x_close_window: " << Error.Message() << '\n';
        return 1;
    }
    return 0;
}
