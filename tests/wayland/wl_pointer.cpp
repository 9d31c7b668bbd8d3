// SPDX-License-Identifier: MIT
// wl_pointer: a mouse for a wlroots compositor without input devices (the headless backend), made
// with the compositor's virtual-pointer protocol (zwlr_virtual_pointer_manager_v1). It plugs in
// one pointer and keeps it for its whole run: a seat gains the pointer capability when the first
// pointer arrives, and a client binds its wl_pointer only then, so a pointer made for one click
// and removed after it would click before any client could hear it.
//
// Usage: wl_pointer   then one command a line on standard input:
//   click X Y LAYOUT_WIDTH LAYOUT_HEIGHT BUTTON
//     moves the pointer to X, Y of the layout, LAYOUT_WIDTH x LAYOUT_HEIGHT logical pixels (the
//     compositor maps an absolute position onto the whole layout), then presses and releases
//     BUTTON: 1 left, 2 middle, 3 right.
// Prints "ready" once the pointer is plugged in, and "ok" after each command once the compositor
// has handled it. Exit codes: 0 at the end of the input; 1 the compositor could not be used (none,
// or one without virtual pointers); 2 a bad command.

#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// The two interfaces of the virtual-pointer protocol: their requests in order, so that each one's
// index is its opcode, with their wire signatures. Written out here because no Debian package
// ships the protocol's description for wayland-scanner.
const wl_interface* NoTypes[5] = {};
extern const wl_interface VirtualPointerInterface;
const wl_interface* CreateTypes[] = {&wl_seat_interface, &VirtualPointerInterface};

const wl_message VirtualPointerRequests[] = {
    {"motion", "uff", NoTypes},   {"motion_absolute", "uuuuu", NoTypes},
    {"button", "uuu", NoTypes},   {"axis", "uuf", NoTypes},
    {"frame", "", NoTypes},       {"axis_source", "u", NoTypes},
    {"axis_stop", "uu", NoTypes}, {"axis_discrete", "uufi", NoTypes},
    {"destroy", "", NoTypes},
};
const wl_interface VirtualPointerInterface = {"zwlr_virtual_pointer_v1", 1, 9, VirtualPointerRequests, 0, nullptr};

const wl_message ManagerRequests[] = {
    {"create_virtual_pointer", "?on", CreateTypes},
    {"destroy", "", NoTypes},
};
const wl_interface ManagerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 2, ManagerRequests, 0, nullptr};

enum TPointerOpcode : std::uint32_t { opMotionAbsolute = 1, opButton = 2, opFrame = 4, opDestroy = 8 };
enum TManagerOpcode : std::uint32_t { opCreateVirtualPointer = 0, opDestroyManager = 1 };

// Linux input event codes (linux/input-event-codes.h) of the three buttons.
constexpr std::uint32_t BtnLeft = 0x110, BtnRight = 0x111, BtnMiddle = 0x112;
constexpr std::uint32_t Released = 0, Pressed = 1;

// A command that cannot be carried out as written.
class EBadCommand : public std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

struct TClick {
    std::uint32_t X, Y, Width, Height, Button;
};

std::uint32_t ParseCount(const std::string& Text, std::uint32_t Least)
{
    std::size_t Used = 0;
    unsigned long Value = 0;
    try {
        Value = std::stoul(Text, &Used, 10);
    } catch (const std::logic_error&) {
        Used = 0;
    }
    if (Used == 0 || Used != Text.size() || Text[0] == '-' || Value < Least || Value > 65535)
        throw EBadCommand("not a pixel count: \"" + Text + "\"");
    return static_cast<std::uint32_t>(Value);
}

std::uint32_t ParseButton(const std::string& Text)
{
    if (Text == "1") return BtnLeft;
    if (Text == "2") return BtnMiddle;
    if (Text == "3") return BtnRight;
    throw EBadCommand("not a button: \"" + Text + "\"");
}

TClick ParseClick(const std::string& Line)
{
    std::istringstream Words(Line);
    std::string Verb, X, Y, Width, Height, Button, Extra;
    if (!(Words >> Verb >> X >> Y >> Width >> Height >> Button) || Verb != "click" || Words >> Extra)
        throw EBadCommand("not a command: \"" + Line + "\"; expected click X Y LAYOUT_WIDTH LAYOUT_HEIGHT BUTTON");
    const TClick Click{ParseCount(X, 0), ParseCount(Y, 0), ParseCount(Width, 1), ParseCount(Height, 1),
                       ParseButton(Button)};
    if (Click.X >= Click.Width || Click.Y >= Click.Height)
        throw EBadCommand("the point lies outside the layout: \"" + Line + "\"");
    return Click;
}

// Milliseconds of the monotonic clock, as input events carry them. They go on from one click to
// the next, so that the toolkit takes two clicks far apart in time for two clicks.
std::uint32_t Now()
{
    const auto Since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Since).count());
}

class TConnection {
public:
    TConnection() : FDisplay(wl_display_connect(nullptr))
    {
        if (!FDisplay) throw std::runtime_error("Cannot connect to the Wayland compositor (is WAYLAND_DISPLAY set?)");
    }
    ~TConnection() { wl_display_disconnect(FDisplay); }
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;

    wl_display* Display() const { return FDisplay; }
    // Waits until the compositor has handled every request sent so far.
    void Roundtrip(const std::string& Doing) const
    {
        if (wl_display_roundtrip(FDisplay) < 0)
            throw std::runtime_error("Cannot " + Doing + ": the connection to the compositor failed");
    }

private:
    wl_display* const FDisplay;
};

// The compositor's virtual-pointer manager, bound from the registry's globals.
class TManager {
public:
    explicit TManager(const TConnection& Connection) : FRegistry(wl_display_get_registry(Connection.Display()))
    {
        wl_registry_add_listener(FRegistry, &Listener, this);
        Connection.Roundtrip("list the compositor's globals");
        if (!FManager) throw std::runtime_error("The compositor offers no zwlr_virtual_pointer_manager_v1");
    }
    ~TManager()
    {
        if (FManager)
            wl_proxy_marshal_flags(FManager, opDestroyManager, nullptr, wl_proxy_get_version(FManager),
                                   WL_MARSHAL_FLAG_DESTROY);
        wl_registry_destroy(FRegistry);
    }
    TManager(const TManager&) = delete;
    TManager& operator=(const TManager&) = delete;

    wl_proxy* Proxy() const { return FManager; }

private:
    static void Global(void* Data, wl_registry* Registry, std::uint32_t Name, const char* Interface,
                       std::uint32_t /*Version*/)
    {
        auto& Self = *static_cast<TManager*>(Data);
        if (!Self.FManager && std::strcmp(Interface, ManagerInterface.name) == 0)
            Self.FManager = static_cast<wl_proxy*>(wl_registry_bind(Registry, Name, &ManagerInterface, 1));
    }
    static void GlobalRemove(void*, wl_registry*, std::uint32_t) {}
    static constexpr wl_registry_listener Listener = {Global, GlobalRemove};

    wl_registry* const FRegistry;
    wl_proxy* FManager = nullptr;
};

// One virtual pointer on the compositor's default seat.
class TVirtualPointer {
public:
    TVirtualPointer(const TConnection& Connection, const TManager& Manager)
        : FConnection(Connection), FPointer(wl_proxy_marshal_flags(Manager.Proxy(), opCreateVirtualPointer,
                                                                   &VirtualPointerInterface, 1, 0, nullptr, nullptr))
    {
        if (!FPointer) throw std::runtime_error("Cannot create a virtual pointer");
        FConnection.Roundtrip("plug in the virtual pointer");
    }
    ~TVirtualPointer()
    {
        wl_proxy_marshal_flags(FPointer, opDestroy, nullptr, wl_proxy_get_version(FPointer), WL_MARSHAL_FLAG_DESTROY);
        wl_display_flush(FConnection.Display());
    }
    TVirtualPointer(const TVirtualPointer&) = delete;
    TVirtualPointer& operator=(const TVirtualPointer&) = delete;

    // Each step a frame of its own, as a mouse reports them.
    void Click(const TClick& Where) const
    {
        const std::uint32_t Version = wl_proxy_get_version(FPointer);
        wl_proxy_marshal_flags(FPointer, opMotionAbsolute, nullptr, Version, 0, Now(), Where.X, Where.Y, Where.Width,
                               Where.Height);
        wl_proxy_marshal_flags(FPointer, opFrame, nullptr, Version, 0);
        wl_proxy_marshal_flags(FPointer, opButton, nullptr, Version, 0, Now(), Where.Button, Pressed);
        wl_proxy_marshal_flags(FPointer, opFrame, nullptr, Version, 0);
        wl_proxy_marshal_flags(FPointer, opButton, nullptr, Version, 0, Now(), Where.Button, Released);
        wl_proxy_marshal_flags(FPointer, opFrame, nullptr, Version, 0);
        FConnection.Roundtrip("click");
    }

private:
    const TConnection& FConnection;
    wl_proxy* const FPointer;
};

} // namespace

int main()
{
    try {
        const TConnection Connection;
        const TManager Manager(Connection);
        const TVirtualPointer Pointer(Connection, Manager);
        std::cout << "ready" << std::endl;
        for (std::string Line; std::getline(std::cin, Line);) {
            Pointer.Click(ParseClick(Line));
            std::cout << "ok" << std::endl;
        }
    } catch (const EBadCommand& Error) {
        std::cerr << "wl_pointer: " << Error.what() << '\n';
        return 2;
    } catch (const std::runtime_error& Error) {
        std::cerr << "wl_pointer: " << Error.what() << '\n';
        return 1;
    }
    return 0;
}
