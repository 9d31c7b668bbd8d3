// SPDX-License-Identifier: MIT
#include "bench/x_window_watch.h"

#include "system/exceptions.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <algorithm>
#include <memory>

namespace {

// Drives another client's window through Xlib for a benchmark. Selecting map events on the root
// has to come before the window is mapped, because the wait learns of windows only from queued
// MapNotify events. The window it returns is then wrapped in an object that fixes the screen
// position once and uses it for each click, while pixel reads, painting and the close request
// address the window directly.
struct TXFreeDeleter {
    void operator()(char* Text) const { XFree(Text); }
};
struct TXImageDeleter {
    void operator()(XImage* Image) const { XDestroyImage(Image); }
};

bool HasTitle(const TXConnection& Connection, Window Candidate, const std::string& Title)
{
    char* Name = nullptr;
    const Status Fetched = XFetchName(Connection.Get(), Candidate, &Name);
    // Takes over the string Xlib allocated, so each return path frees it; a null name is not
    // passed to XFree.
    const std::unique_ptr<char, TXFreeDeleter> Owned(Name);
    return Fetched != 0 && Name && Title == Name;
}

// The mask's lowest set bit, to bring a colour channel down to bit 0.
int Shift(unsigned long Mask)
{
    int Bits = 0;
    while (Mask != 0 && (Mask & 1u) == 0) {
        Mask >>= 1;
        ++Bits;
    }
    return Bits;
}

} // namespace

void ListenForMappedWindows(const TXConnection& Connection)
{
    XSelectInput(Connection.Get(), Connection.Root(), SubstructureNotifyMask);
    Connection.Sync("watch the root window");
}

Window WaitForMappedWindow(const TXConnection& Connection, const std::string& Title,
                           std::chrono::steady_clock::time_point Deadline)
{
    // A window's title may be set just after it is mapped: every mapped window is asked again
    // each time the server tells anything.
    std::vector<Window> Mapped;
    for (;;) {
        // Drained before polling: Xlib may already have read events into its own queue, and poll
        // sees only the socket.
        while (XPending(Connection.Get()) > 0) {
            XEvent Event;
            XNextEvent(Connection.Get(), &Event);
            if (Event.type == MapNotify) Mapped.push_back(Event.xmap.window);
        }
        for (const Window Candidate : Mapped)
            if (HasTitle(Connection, Candidate, Title)) return Candidate;
        const auto Left =
            std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now());
        // Tested after the search, so even a deadline already past gets one look at the queue.
        // Less than a whole millisecond left counts as none.
        if (Left.count() <= 0) throw Exception("No window called \"" + Title + "\" was mapped in time");
        pollfd Descriptor{Connection.Descriptor(), POLLIN, 0};
        // The 10 ms cap has the titles asked again even when no event arrives, since a title set
        // after mapping sends none under the selected mask.
        poll(&Descriptor, 1, static_cast<int>(std::min<long>(Left.count(), 10)));
    }
}

TWatchedWindow::TWatchedWindow(const TXConnection& Connection, Window Target) : FConnection(Connection), FWindow(Target)
{
    int Event = 0, Error = 0, Major = 0, Minor = 0;
    if (!XTestQueryExtension(Connection.Get(), &Event, &Error, &Major, &Minor))
        throw Exception("The X server has no XTest extension");
    Window Child = None;
    // Taken once: if the window moves later, clicks still go to the old place.
    XTranslateCoordinates(Connection.Get(), Target, Connection.Root(), 0, 0, &FScreenX, &FScreenY, &Child);
    Connection.Sync("find the window on the screen");
}

TPixels TWatchedWindow::Pixels(const TRect& Area) const
{
    const std::unique_ptr<XImage, TXImageDeleter> Image(
        XGetImage(FConnection.Get(), FWindow, Area.X, Area.Y, static_cast<unsigned>(Area.Width),
                  static_cast<unsigned>(Area.Height), AllPlanes, ZPixmap));
    if (!Image) {
        FConnection.Sync("read the window's pixels");
        throw Exception("Cannot read the window's pixels");
    }
    const int Red = Shift(Image->red_mask), Green = Shift(Image->green_mask), Blue = Shift(Image->blue_mask);
    TPixels Pixels;
    Pixels.reserve(static_cast<std::size_t>(Area.Width) * static_cast<std::size_t>(Area.Height));
    for (int Y = 0; Y < Area.Height; ++Y)
        for (int X = 0; X < Area.Width; ++X) {
            const unsigned long Value = XGetPixel(Image.get(), X, Y);
            // Masks bring any channel order to 0xRRGGBB: with red mask 0xFF and blue mask
            // 0xFF0000, 0x332211 becomes 0x112233. Channels are not rescaled, so they must be
            // eight bits wide.
            Pixels.push_back(static_cast<std::uint32_t>(((Value & Image->red_mask) >> Red) << 16 |
                                                        ((Value & Image->green_mask) >> Green) << 8 |
                                                        ((Value & Image->blue_mask) >> Blue)));
        }
    return Pixels;
}

void TWatchedWindow::Paint(const TRect& Area, std::uint32_t Rgb) const
{
    // On a true-colour screen of 24 bits the pixel value is the colour itself.
    const GC Context = XCreateGC(FConnection.Get(), FWindow, 0, nullptr);
    XSetForeground(FConnection.Get(), Context, Rgb);
    XFillRectangle(FConnection.Get(), FWindow, Context, Area.X, Area.Y, static_cast<unsigned>(Area.Width),
                   static_cast<unsigned>(Area.Height));
    XFreeGC(FConnection.Get(), Context);
    FConnection.Sync("paint over the window");
}

void TWatchedWindow::Click(int X, int Y) const
{
    Display* const Connection = FConnection.Get();
    // The pointer moves first, as a button event happens wherever it is. With the corner at 100,
    // 50, a click at 10, 20 lands at 110, 70. Screen -1 is the pointer's current one.
    XTestFakeMotionEvent(Connection, -1, FScreenX + X, FScreenY + Y, CurrentTime);
    XTestFakeButtonEvent(Connection, 1, True, CurrentTime);
    XTestFakeButtonEvent(Connection, 1, False, CurrentTime);
    // Sends the buffered events without waiting for the server to handle them.
    XFlush(Connection);
}

void TWatchedWindow::Close() const
{
    XEvent Event{};
    Event.xclient.type = ClientMessage;
    Event.xclient.window = FWindow;
    Event.xclient.message_type = FConnection.Intern("WM_PROTOCOLS");
    // Format 32 makes the server treat the data as the longs filled in below.
    Event.xclient.format = 32;
    Event.xclient.data.l[0] = static_cast<long>(FConnection.Intern("WM_DELETE_WINDOW"));
    Event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window, which
    // decides itself whether to close.
    XSendEvent(FConnection.Get(), FWindow, False, NoEventMask, &Event);
    FConnection.Sync("ask the window to close");
}
