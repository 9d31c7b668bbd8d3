// SPDX-License-Identifier: MIT
#pragma once
// A private runtime folder for Qt when the session gives none.

#include <string>

// Qt wants a runtime folder (XDG_RUNTIME_DIR); without one it warns on standard error and makes
// /tmp/runtime-USER (or, for a relative $TMPDIR, /runtime-USER), which stays behind. When
// XDG_RUNTIME_DIR is unset or empty, this makes a folder of the program's own in the temporary
// folder, NAME-XXXXXX, readable by the user only, points XDG_RUNTIME_DIR at it, and removes it with
// all it holds when destroyed. The temporary folder is $TMPDIR where that is an absolute path the
// folder can be made in, else /tmp (for a $TMPDIR that is unset, relative, missing, unwritable or
// too long for a path). When the folder cannot be made even there, nothing changes and Qt chooses
// as it would.
//
// A process that ends through exit() without unwinding (Qt does so when the X connection breaks)
// still removes the folder, with all it holds, on its way out; one ended by a signal, if empty
// (RemoveIfEmpty).
class TRuntimeFolder {
public:
    explicit TRuntimeFolder(const std::string& Name);
    ~TRuntimeFolder();
    TRuntimeFolder(const TRuntimeFolder&) = delete;
    TRuntimeFolder& operator=(const TRuntimeFolder&) = delete;

    // For a signal handler: removes the folder made, if it is empty. Async-signal-safe.
    static void RemoveIfEmpty() noexcept;

private:
    std::string FPath; // empty when the session's folder is used
};
