// SPDX-License-Identifier: MIT
#include "system/atomic_file.h"
#include "system/exceptions.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ios>
#include <set>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A new empty folder for one test, removed with everything in it.
class TFolder {
public:
    TFolder()
    {
        std::string Template = testing::TempDir() + "atomic_file_XXXXXX";
        FPath = ::mkdtemp(Template.data());
    }
    ~TFolder() { fs::remove_all(FPath); }
    std::string operator/(const std::string& Name) const { return FPath + "/" + Name; }
    std::set<std::string> Names() const
    {
        std::set<std::string> Result;
        for (const auto& Entry : fs::directory_iterator(FPath))
            Result.insert(Entry.path().filename().string());
        return Result;
    }

private:
    std::string FPath;
};

void Put(const std::string& Path, const std::string& Text)
{
    std::ofstream(Path, std::ios::binary) << Text;
}

std::string Contents(const std::string& Path)
{
    std::ifstream File(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

void Write(TAtomicFile& File, const std::string& Text)
{
    std::fputs(Text.c_str(), File.Stream());
}

std::string WriteError(const std::string& Path)
{
    try {
        TAtomicFile File(Path);
        Write(File, "new");
        File.Commit();
    } catch (const EWriteError& Error) {
        return Error.Message();
    }
    return "no error";
}

} // namespace

TEST(AtomicFile, MakesOrReplacesTheFileWholeOnCommitOnly)
{
    TFolder Folder;
    const std::string Path = Folder / "picture.png";
    {
        TAtomicFile File(Path);
        Write(File, "first");
        EXPECT_FALSE(fs::exists(Path)) << "visible before Commit";
        File.Commit();
    }
    EXPECT_EQ(Contents(Path), "first");
    {
        TAtomicFile File(Path);
        Write(File, std::string(200000, 'x'));
        EXPECT_EQ(Contents(Path), "first");
        // Destroyed without Commit: the old file stays.
    }
    EXPECT_EQ(Contents(Path), "first");
    {
        TAtomicFile File(Path);
        Write(File, "second");
        File.Commit();
    }
    EXPECT_EQ(Contents(Path), "second");
    EXPECT_EQ(Folder.Names(), std::set<std::string>{"picture.png"}) << "a temporary file was left";
}

TEST(AtomicFile, GivesANewFileTheModeTheUmaskAllows)
{
    TFolder Folder;
    struct TCase {
        mode_t Umask;
        fs::perms Expected;
    };
    using enum fs::perms;
    const TCase Cases[] = {{022, owner_read | owner_write | group_read | others_read},
                           {077, owner_read | owner_write},
                           {002, owner_read | owner_write | group_read | group_write | others_read}};
    for (const TCase& Case : Cases) {
        const mode_t Old = ::umask(Case.Umask);
        const std::string Path = Folder / ("mode" + std::to_string(Case.Umask));
        TAtomicFile File(Path);
        File.Commit();
        ::umask(Old);
        EXPECT_EQ(fs::status(Path).permissions(), Case.Expected) << "umask " << Case.Umask;
    }
}

TEST(AtomicFile, ASymbolicLinkStaysAndItsTargetIsReplaced)
{
    TFolder Folder;
    fs::create_directory(Folder / "sub");
    const std::string Target = Folder / "sub/target.png";
    const std::string Link = Folder / "link.png";
    Put(Target, "old");
    fs::create_symlink("sub/target.png", Link);
    TAtomicFile File(Link);
    Write(File, "new");
    File.Commit();
    EXPECT_TRUE(fs::is_symlink(Link));
    EXPECT_EQ(Contents(Target), "new");
    EXPECT_EQ(Folder.Names(), (std::set<std::string>{"link.png", "sub"}));
}

TEST(AtomicFile, WritesIntoDevicesAndPipesWithoutReplacingThem)
{
    // Were /dev/full gone, it would be made as a new file.
    ASSERT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_EQ(WriteError("/dev/null"), "no error");
    EXPECT_EQ(WriteError("/dev/full"), "Cannot write \"/dev/full\": No space left on device");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    TFolder Folder;
    const std::string Pipe = Folder / "pipe";
    ASSERT_EQ(::mkfifo(Pipe.c_str(), 0600), 0);
    std::string Read;
    {
        // The reader opens the pipe with the writer, as a shell's other end of a pipe would.
        std::FILE* Reader = nullptr;
        std::thread ReaderThread([&] {
            Reader = std::fopen(Pipe.c_str(), "r");
            char Buffer[16] = {};
            Read.assign(Buffer, std::fread(Buffer, 1, sizeof Buffer, Reader));
            std::fclose(Reader);
        });
        EXPECT_EQ(WriteError(Pipe), "no error");
        ReaderThread.join();
    }
    EXPECT_EQ(Read, "new");
    EXPECT_TRUE(fs::is_fifo(Pipe));
}

TEST(AtomicFile, RefusesWhatItCannotReplaceAndLeavesItAsItWas)
{
    TFolder Folder;
    fs::create_directory(Folder / "folder");
    fs::create_symlink("nowhere", Folder / "dangling");
    fs::create_symlink("folder", Folder / "to-folder");
    struct TCase {
        std::string Path;
        std::string Reason;
    };
    const TCase Cases[] = {
        {Folder / "folder", "Is a directory"},    {Folder / "folder/", "Is a directory"},
        {Folder / "to-folder", "Is a directory"}, {Folder / "missing/picture.png", "No such file or directory"},
        {Folder / "new/", "Is a directory"},      {Folder / "dangling", "a symbolic link that leads nowhere"},
        {"", "the file name is empty"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(WriteError(Case.Path), "Cannot write \"" + Case.Path + "\": " + Case.Reason);
    EXPECT_EQ(Folder.Names(), (std::set<std::string>{"dangling", "folder", "to-folder"}));
    EXPECT_TRUE(fs::is_empty(Folder / "folder"));
    EXPECT_TRUE(fs::is_symlink(Folder / "dangling"));
}

// A replaced file keeps what it was to whom: its permission bits, and as far as the caller may give
// them its owner and group. A private file stays private.
TEST(AtomicFile, AReplacedFileKeepsItsPermissionsAndOwner)
{
    TFolder Folder;
    const mode_t OldUmask = ::umask(022);
    const bool Root = ::geteuid() == 0;
    for (const mode_t Mode : {0600, 0640, 0604, 0660, 0755, 0666, 02755}) {
        const std::string Path = Folder / ("mode" + std::to_string(Mode));
        Put(Path, "old");
        // Only the superuser may give a file away; others keep their own.
        const uid_t Owner = Root ? 65534 : ::geteuid();
        const gid_t Group = Root ? 65534 : ::getegid();
        ASSERT_EQ(::chown(Path.c_str(), Owner, Group), 0);
        // After chown, which drops the set-group-ID bit.
        ASSERT_EQ(::chmod(Path.c_str(), Mode), 0);
        EXPECT_EQ(WriteError(Path), "no error");
        struct stat After{};
        ASSERT_EQ(::stat(Path.c_str(), &After), 0);
        EXPECT_EQ(After.st_mode & 07777, Mode) << std::oct << Mode;
        EXPECT_EQ(After.st_uid, Owner) << std::oct << Mode;
        EXPECT_EQ(After.st_gid, Group) << std::oct << Mode;
        EXPECT_EQ(Contents(Path), "new");
    }
    ::umask(OldUmask);
}

// The set-group-ID bit survives a writer who is not the superuser, whose every write clears it: the
// bits are given after the last write. The superuser writes as nobody here.
TEST(AtomicFile, KeepsTheSetGroupIdBitWhenAnOrdinaryUserReplacesTheFile)
{
    TFolder Folder;
    ASSERT_EQ(::chmod((Folder / "").c_str(), 0777), 0);
    const std::string Path = Folder / "shared.png";
    Put(Path, "old");
    const bool Root = ::geteuid() == 0;
    if (Root) {
        ASSERT_EQ(::chown(Path.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(Path.c_str(), 02755), 0);
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        if (Root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        ::_exit(WriteError(Path) == "no error" ? 0 : 1);
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    ASSERT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "wait status " << Status;
    struct stat After{};
    ASSERT_EQ(::stat(Path.c_str(), &After), 0);
    EXPECT_EQ(After.st_mode & 07777, mode_t{02755}) << std::oct << (After.st_mode & 07777);
    EXPECT_EQ(Contents(Path), "new");
}

// A file the caller could not open for writing is refused, as writing into it would be, and left
// as it was; beside it, a file anyone may write is replaced. The superuser may write anything, so
// the test runs as nobody when it runs as the superuser.
TEST(AtomicFile, RefusesAFileTheCallerCouldNotWrite)
{
    TFolder Folder;
    ASSERT_EQ(::chmod((Folder / "").c_str(), 0777), 0);
    const std::string ReadOnly = Folder / "read-only.png", Open = Folder / "open.png";
    Put(ReadOnly, "old");
    Put(Open, "old");
    ASSERT_EQ(::chmod(ReadOnly.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(Open.c_str(), 0666), 0);
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        const bool Refused = WriteError(ReadOnly) == "Cannot write \"" + ReadOnly + "\": Permission denied";
        const bool Replaced = WriteError(Open) == "no error";
        ::_exit(Refused && Replaced ? 0 : 1);
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "wait status " << Status;
    EXPECT_EQ(Contents(ReadOnly), "old");
    EXPECT_EQ(Contents(Open), "new");
    EXPECT_EQ(Folder.Names(), (std::set<std::string>{"open.png", "read-only.png"}));
}

// A name with control characters is quoted as a shell quotes it: the message stays one line and
// the name can be pasted back.
TEST(AtomicFile, NamesWithControlCharactersAreQuotedAsAShellWould)
{
    TFolder Folder;
    const std::string Missing = Folder / "missing";
    const struct {
        std::string Name;
        std::string Shown;
    } Cases[] = {
        {"/line\nbreak.png", "/line\\nbreak.png"},
        {"/tab\there.png", "/tab\\there.png"},
        {"/\033[31mred.png", "/\\E[31mred.png"},
        {"/bell\a'quote'\\back\x7F.png", "/bell\\007\\'quote\\'\\\\back\\177.png"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(WriteError(Missing + Case.Name),
                  "Cannot write $'" + Missing + Case.Shown + "': No such file or directory");
    // Without a control character, the name is between double quotes as ever.
    EXPECT_EQ(WriteError(Missing + "/it's \\ plain.png"),
              "Cannot write \"" + Missing + "/it's \\ plain.png\": No such file or directory");
}
