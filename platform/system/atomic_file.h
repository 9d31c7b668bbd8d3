// SPDX-License-Identifier: MIT
#pragma once
// A file that appears under its name whole or not at all.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

// Writes a file through a temporary file in the folder of the file it makes or replaces (hidden:
// .NAME.XXXXXX.tmp), and renames the temporary file into place on Commit: the name holds the old
// file or the whole new one, never a part of it. Destroyed without Commit, it removes its temporary
// file and nothing else.
//
// What the name given may be:
// - a name that does not exist yet: the file is made, with the mode of any new file (0666 less the
//   umask);
// - a regular file: it is replaced by a new file with the old one's permission bits, and its owner
//   and group where the caller may give them (else the caller's, without the set-ID bit of the
//   one not kept); a symbolic link to a regular file is followed, so the link stays and its target
//   is replaced. A file the caller could not open for writing (access(W_OK) fails) is refused, as
//   writing into it would be;
// - a character device or a pipe (/dev/null, /dev/stdout into a pipe): written directly, as a
//   stream, without a temporary file; a failure there leaves it as it is;
// - anything else is refused: a folder, a block device, a socket, a link that leads nowhere.
// Nothing but a regular file is ever replaced, and nothing is ever removed but the temporary file.
//
// Every error is an EWriteError: Cannot write "PATH": REASON, with the system's reason.
class TAtomicFile {
public:
    explicit TAtomicFile(const std::string& Path);
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    // The name as given.
    const std::string& Path() const { return FPath; }
    // Where the data goes until Commit; fully buffered. Valid until Commit or destruction.
    std::FILE* Stream() const { return FStream; }

    // Throws the system's reason of the first write to Stream that failed, if one did. For a
    // writer that reports only that it failed (libpng's "Write Error"), to name the real reason.
    void ThrowIfWriteFailed() const;

    // Flushes, syncs to the disk and closes the stream, then renames the temporary file into place.
    // Throws EWriteError when any of that fails; the old file, if any, is then left unchanged.
    void Commit();

    // Removes the temporary file of every TAtomicFile not yet committed or destroyed, for a tool
    // ended by a signal (SIGTERM, SIGINT) to leave nothing behind. Async-signal-safe: it only
    // calls unlink. Those files' objects must not be used afterwards. A file of a process killed
    // outright (SIGKILL, a power cut) stays, hidden, beside the file it was to become.
    static void RemoveTemporaryFiles() noexcept;

private:
    // What the stream writes into.
    struct TSink {
        int Descriptor = -1;
        int WriteErrno = 0; // errno of the first write that failed; 0 while none failed
    };

    // The stream's write function: all of Data, or a failure whose errno is kept for the message.
    static ssize_t WriteAll(void* Sink, const char* Data, std::size_t Size);
    void Discard() noexcept;
    // Gives the temporary file the owner and group of the file it replaces, and keeps in FMode the
    // permission bits it is to have once written.
    void KeepOwner(const struct stat& Replaced);

    std::string FPath;
    std::string FTarget;                  // the file made or replaced: FPath with symbolic links followed
    std::string FTemporary;               // empty when writing directly into a device or a pipe
    int FSlot = -1;                       // where RemoveTemporaryFiles finds FTemporary; -1 when it does not
    std::optional<struct stat> FReplaced; // the regular file replaced; none for a new file or a device
    std::optional<mode_t> FMode;          // the replaced file's permission bits, set after the last write
    TSink FSink;
    std::FILE* FStream = nullptr;
};
