// SPDX-License-Identifier: MIT
#include "tools/snapshot/runtime_folder.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// The folder's name where a signal handler can read it without allocating; empty when none.
char MadeFolder[PATH_MAX] = {};

} // namespace

TRuntimeFolder::TRuntimeFolder()
{
    const char* const Session = std::getenv("XDG_RUNTIME_DIR");
    if (Session && *Session) return;
    const char* const Temporary = std::getenv("TMPDIR");
    std::string Template = std::string(Temporary && *Temporary ? Temporary : "/tmp") + "/triangle-snapshot-XXXXXX";
    if (Template.size() >= sizeof MadeFolder || !::mkdtemp(Template.data())) return;
    FPath = Template;
    std::memcpy(MadeFolder, FPath.c_str(), FPath.size() + 1);
    ::setenv("XDG_RUNTIME_DIR", FPath.c_str(), 1);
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
