// SPDX-License-Identifier: MIT
#include "system/runtime_folder.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace {

// The folder's name where a signal handler can read it without allocating; empty when none.
char MadeFolder[PATH_MAX] = {};

// A process that ends through exit() (Qt ends so when the X connection breaks) runs no
// destructor of main's frame: the folder goes here, with whatever was made in it.
extern "C" void RemoveAtExit()
{
    if (MadeFolder[0] == '\0') return;
    std::error_code Ignored; // a folder that cannot be removed is left, as Qt's own would be
    std::filesystem::remove_all(MadeFolder, Ignored);
    MadeFolder[0] = '\0';
}

// NAME-XXXXXX made in Parent, readable by the user only; nothing when Parent cannot hold it.
std::optional<std::string> MakeFolder(const std::string& Parent, const std::string& Name)
{
    std::string Template = Parent + "/" + Name + "-XXXXXX";
    if (Template.size() >= sizeof MadeFolder || !::mkdtemp(Template.data())) return std::nullopt;
    return Template;
}

} // namespace

TRuntimeFolder::TRuntimeFolder(const std::string& Name)
{
    const char* const Session = std::getenv("XDG_RUNTIME_DIR");
    if (Session && *Session) return;
    // $TMPDIR where it names a folder that takes the new one; a relative, missing or overlong
    // one is no temporary folder, and /tmp serves instead.
    const char* const Temporary = std::getenv("TMPDIR");
    std::optional<std::string> Made;
    if (Temporary && *Temporary == '/') Made = MakeFolder(Temporary, Name);
    if (!Made) Made = MakeFolder("/tmp", Name);
    if (!Made) return;
    FPath = *Made;
    std::memcpy(MadeFolder, FPath.c_str(), FPath.size() + 1);
    ::setenv("XDG_RUNTIME_DIR", FPath.c_str(), 1);
    static const bool Registered = std::atexit(RemoveAtExit) == 0;
    static_cast<void>(Registered);
}

TRuntimeFolder::~TRuntimeFolder()
{
    if (FPath.empty()) return;
    MadeFolder[0] = '\0';
    std::error_code Ignored; // a folder that cannot be removed is left, as Qt's own would be
    std::filesystem::remove_all(FPath, Ignored);
    ::unsetenv("XDG_RUNTIME_DIR");
}

void TRuntimeFolder::RemoveIfEmpty() noexcept
{
    if (MadeFolder[0] != '\0') ::rmdir(MadeFolder);
}
