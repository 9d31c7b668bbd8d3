// SPDX-License-Identifier: MIT
#include "system/session_bus.h"

#include "support/scoped_environment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// A session without a bus gets the runtime folder's, where one would be, and never one of the
// library's own; a session's own bus stays.
TEST(SessionBus, IsTheSessionsOrTheRuntimeFoldersNeverANewOne)
{
    const std::string Uid = std::to_string(::getuid());
    const struct {
        std::optional<std::string> Bus;
        std::optional<std::string> Runtime;
        std::string Expected;
    } Cases[] = {
        {"unix:path=/run/user/7/bus", "/tmp/pixland-abc", "unix:path=/run/user/7/bus"},
        {std::nullopt, "/tmp/pixland-abc", "unix:path=/tmp/pixland-abc/bus"},
        {"", "/tmp/pixland-abc", "unix:path=/tmp/pixland-abc/bus"},
        {std::nullopt, "/tmp/my runtime,=%", "unix:path=/tmp/my%20runtime%2C%3D%25/bus"},
        {std::nullopt, std::nullopt, "unix:path=/run/user/" + Uid + "/bus"},
        {std::nullopt, "", "unix:path=/run/user/" + Uid + "/bus"},
    };
    for (const auto& Case : Cases) {
        const TScopedEnvironment Bus("DBUS_SESSION_BUS_ADDRESS", Case.Bus);
        const TScopedEnvironment Runtime("XDG_RUNTIME_DIR", Case.Runtime);
        KeepToTheSessionsBus();
        EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), Case.Expected.c_str()) << Case.Expected;
    }
}

} // namespace
