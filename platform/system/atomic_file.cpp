// SPDX-License-Identifier: MIT
#include "system/atomic_file.h"

#include "system/exceptions.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

EWriteError SystemError(const std::string& Path, int Errno)
{
    return EWriteError(Path, SystemErrorText(Errno));
}

// Six letters that make a temporary name unlikely to be taken; O_EXCL decides, and a taken name is
// tried again with new letters.
std::string RandomLetters()
{
    constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<unsigned> Counter = 0;
    unsigned char Bytes[6] = {};
    // Without entropy (early in boot) the process number and a counter still differ.
    if (::getrandom(Bytes, sizeof Bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof Bytes)) {
        const unsigned Seed = static_cast<unsigned>(::getpid()) * 2654435761u + ++Counter;
        for (std::size_t I = 0; I < sizeof Bytes; ++I)
            Bytes[I] = static_cast<unsigned char>(Seed >> (I * 5));
    }
    std::string Result;
    for (const unsigned char Byte : Bytes)
        Result += Letters[Byte % (sizeof Letters - 1)];
    return Result;
}

// The temporary files that RemoveTemporaryFiles removes: a fixed table, since a signal handler may
// neither allocate nor lock. A file that finds no free slot is simply not removed on a signal.
enum TSlotState : int { Free, Claimed, Ready };
struct TPendingSlot {
    std::atomic<int> State{Free};
    char Name[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free);
TPendingSlot PendingSlots[8];

int Register(const std::string& Name)
{
    if (Name.size() >= PATH_MAX) return -1;
    for (int Slot = 0; Slot < static_cast<int>(std::size(PendingSlots)); ++Slot) {
        int Expected = Free;
        if (PendingSlots[Slot].State.compare_exchange_strong(Expected, Claimed)) {
            std::memcpy(PendingSlots[Slot].Name, Name.c_str(), Name.size() + 1);
            PendingSlots[Slot].State.store(Ready);
            return Slot;
        }
    }
    return -1;
}

// Called once the name is gone (renamed or removed): a signal in between unlinks a name that no
// longer exists.
void Unregister(int Slot)
{
    if (Slot >= 0) PendingSlots[Slot].State.store(Free);
}

// Symbolic links are followed, so a link to a file stays a link.
std::string Resolved(const std::string& Path)
{
    char* const Real = ::realpath(Path.c_str(), nullptr);
    if (!Real) throw SystemError(Path, errno);
    std::string Result = Real;
    std::free(Real);
    return Result;
}

} // namespace

TAtomicFile::TAtomicFile(const std::string& Path) : FPath(Path)
{
    if (Path.empty()) throw EWriteError(Path, "the file name is empty");
    if (Path.back() == '/') throw SystemError(Path, EISDIR);

    struct stat Link{};
    if (::lstat(Path.c_str(), &Link) != 0) {
        if (errno != ENOENT) throw SystemError(Path, errno);
        FTarget = Path;
    } else {
        struct stat Target{};
        if (::stat(Path.c_str(), &Target) != 0) {
            if (errno == ENOENT) throw EWriteError(Path, "a symbolic link that leads nowhere");
            throw SystemError(Path, errno);
        }
        if (S_ISDIR(Target.st_mode)) throw SystemError(Path, EISDIR);
        if (S_ISCHR(Target.st_mode) || S_ISFIFO(Target.st_mode)) {
            FSink.Descriptor = ::open(Path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (FSink.Descriptor < 0) throw SystemError(Path, errno);
        } else if (S_ISREG(Target.st_mode)) {
            // A file the caller could not open for writing is not replaced behind its back.
            if (::access(Path.c_str(), W_OK) != 0) throw SystemError(Path, errno);
            FTarget = S_ISLNK(Link.st_mode) ? Resolved(Path) : Path;
            FReplaced = Target;
        } else {
            throw EWriteError(Path, "not a regular file");
        }
    }

    if (FSink.Descriptor < 0) {
        // The temporary file is hidden and named after the target, in the target's folder, since
        // rename only moves within one file system. A long name is shortened to leave room for
        // the suffix within the 255 bytes of a name.
        const std::size_t Slash = FTarget.rfind('/');
        const std::string Folder = Slash == std::string::npos ? "" : FTarget.substr(0, Slash + 1);
        const std::string Name = FTarget.substr(Slash == std::string::npos ? 0 : Slash + 1).substr(0, 200);
        for (int Attempt = 0;; ++Attempt) {
            std::string Temporary = Folder + "." + Name + "." + RandomLetters() + ".tmp";
            // Signals wait while the file is made and registered: a handler that came between the
            // two would not know the file it should remove.
            sigset_t All, Old;
            sigfillset(&All);
            ::pthread_sigmask(SIG_BLOCK, &All, &Old);
            // A new file: 0666, less what the umask and the folder's default ACL take, as for any
            // new file. A replacement: the owner's alone until it has the old file's bits, so
            // that no one the old file kept out can open it meanwhile.
            FSink.Descriptor =
                ::open(Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, FReplaced ? 0600 : 0666);
            const int Errno = errno;
            if (FSink.Descriptor >= 0) {
                FTemporary = std::move(Temporary);
                FSlot = Register(FTemporary);
            }
            ::pthread_sigmask(SIG_SETMASK, &Old, nullptr);
            if (FSink.Descriptor >= 0) break;
            if (Errno != EEXIST || Attempt == 100) throw SystemError(Path, Errno);
        }
        if (FReplaced) KeepOwner(*FReplaced);
    }

    FStream = ::fopencookie(&FSink, "w", cookie_io_functions_t{nullptr, &TAtomicFile::WriteAll, nullptr, nullptr});
    if (!FStream) {
        const int Errno = errno;
        Discard();
        throw SystemError(Path, Errno);
    }
    // Large blocks: a PNG of a big surface is hundreds of megabytes.
    std::setvbuf(FStream, nullptr, _IOFBF, 1 << 16);
}

TAtomicFile::~TAtomicFile()
{
    Discard();
}

void TAtomicFile::KeepOwner(const struct stat& Replaced)
{
    // Where the caller may not give the file the old owner (or group), it keeps the caller's, and
    // the set-ID bit of the one not kept is dropped. The bits themselves wait for Commit: a change
    // of owner clears the set-user-ID and set-group-ID bits, and so does a write by anyone but root.
    mode_t Mode = Replaced.st_mode & 07777;
    if (::fchown(FSink.Descriptor, Replaced.st_uid, Replaced.st_gid) != 0) {
        Mode &= ~mode_t{S_ISUID};
        if (::fchown(FSink.Descriptor, static_cast<uid_t>(-1), Replaced.st_gid) != 0) Mode &= ~mode_t{S_ISGID};
    }
    FMode = Mode;
}

void TAtomicFile::Discard() noexcept
{
    if (FStream) std::fclose(FStream);
    FStream = nullptr;
    if (FSink.Descriptor >= 0) ::close(FSink.Descriptor);
    FSink.Descriptor = -1;
    if (!FTemporary.empty()) ::unlink(FTemporary.c_str());
    FTemporary.clear();
    Unregister(FSlot);
    FSlot = -1;
}

ssize_t TAtomicFile::WriteAll(void* Sink, const char* Data, std::size_t Size)
{
    TSink& Into = *static_cast<TSink*>(Sink);
    std::size_t Done = 0;
    while (Done < Size) {
        const ssize_t Written = ::write(Into.Descriptor, Data + Done, Size - Done);
        if (Written > 0) {
            Done += static_cast<std::size_t>(Written);
        } else if (Written < 0 && errno == EINTR) {
            continue;
        } else {
            if (Into.WriteErrno == 0) Into.WriteErrno = Written < 0 ? errno : EIO;
            // Fewer bytes than asked marks the stream as failed.
            return static_cast<ssize_t>(Done);
        }
    }
    return static_cast<ssize_t>(Done);
}

void TAtomicFile::ThrowIfWriteFailed() const
{
    if (FSink.WriteErrno != 0) throw SystemError(FPath, FSink.WriteErrno);
}

void TAtomicFile::Commit()
{
    if (!FStream) throw EWriteError(FPath, "the file was already closed");
    const int Flushed = std::fflush(FStream);
    const int FlushErrno = errno;
    ThrowIfWriteFailed();
    if (Flushed != 0) throw SystemError(FPath, FlushErrno);
    if (std::ferror(FStream)) throw SystemError(FPath, EIO);
    std::fclose(FStream);
    FStream = nullptr;

    if (!FTemporary.empty() && ::fsync(FSink.Descriptor) != 0) throw SystemError(FPath, errno);
    // After the last write, which would clear the set-ID bits of a caller who is not root.
    if (FMode && ::fchmod(FSink.Descriptor, *FMode) != 0) throw SystemError(FPath, errno);
    const int Closed = ::close(FSink.Descriptor);
    FSink.Descriptor = -1;
    if (Closed != 0 && errno != EINTR) throw SystemError(FPath, errno);
    if (FTemporary.empty()) return;

    // What is replaced must still be a regular file, or nothing.
    struct stat Target{};
    if (::lstat(FTarget.c_str(), &Target) == 0 && !S_ISREG(Target.st_mode))
        throw EWriteError(FPath, "not a regular file");
    if (::rename(FTemporary.c_str(), FTarget.c_str()) != 0) throw SystemError(FPath, errno);
    FTemporary.clear();
    Unregister(FSlot);
    FSlot = -1;
}

void TAtomicFile::RemoveTemporaryFiles() noexcept
{
    for (TPendingSlot& Slot : PendingSlots)
        if (Slot.State.load() == Ready) ::unlink(Slot.Name);
}
