// SPDX-License-Identifier: MIT
#include "system/atomic_file.h"
#include "system/exceptions.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
