// SPDX-License-Identifier: MIT
#include "system/session_bus.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// Settles which D-Bus address the process's environment names: an address already set is kept,
// otherwise one is built from the runtime folder's path and escaped byte by byte.
std::string UnixBusAddress(const std::string& Path)
{
    std::string Address = "unix:path=";
    for (const char Character : Path) {
        const auto Byte = static_cast<unsigned char>(Character);
        const bool Plain = (Byte >= '0' && Byte <= '9') || (Byte >= 'a' && Byte <= 'z') ||
                           (Byte >= 'A' && Byte <= 'Z') || Byte == '-' || Byte == '_' || Byte == '/' || Byte == '.' ||
                           Byte == '\\' || Byte == '*';
        if (Plain) {
            Address += Character;
        } else {
            char Escape[4];
            // Two hex digits, the percent sign and the terminator fill the four bytes; a space
            // becomes %20.
            std::snprintf(Escape, sizeof Escape, "%%%02X", static_cast<unsigned>(Byte));
            Address += Escape;
        }
    }
    return Address;
}

void KeepToTheSessionsBus()
{
    const char* const Address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (Address && *Address) return;
    const char* const Runtime = std::getenv("XDG_RUNTIME_DIR");
    // XDG_RUNTIME_DIR is read at this moment, so a folder that TRuntimeFolder has set by now is
    // the one used.
    const std::string Folder = Runtime && *Runtime ? std::string(Runtime) : "/run/user/" + std::to_string(::getuid());
    ::setenv("DBUS_SESSION_BUS_ADDRESS", UnixBusAddress(Folder + "/bus").c_str(), 1);
}
