// SPDX-License-Identifier: MIT
#pragma once
// A private runtime folder for Qt when the session gives none.

#include <string>

// Qt wants a runtime folder (XDG_RUNTIME_DIR); without one it warns on standard error and makes
// /tmp/runtime-USER, which stays behind. When XDG_RUNTIME_DIR is unset or empty, this makes a
// folder of the tool's own in the temporary folder ($TMPDIR, else /tmp), readable by the user only,
// points XDG_RUNTIME_DIR at it, and removes it with all it holds when destroyed. When the folder
// cannot be made, nothing changes and Qt chooses as it would.
class TRuntimeFolder {
public:
    TRuntimeFolder();
    ~TRuntimeFolder();
    TRuntimeFolder(const TRuntimeFolder&) = delete;
    TRuntimeFolder& operator=(const TRuntimeFolder&) = delete;

    // For a signal handler: removes the folder made, if it is empty. Async-signal-safe.
    static void RemoveIfEmpty() noexcept;

private:
    std::string FPath; // empty when the session's folder is used
};
