// SPDX-License-Identifier: MIT
#include "system/runtime_folder.h"

#include "support/scoped_environment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string RuntimeDir()
{
    const char* const Value = std::getenv("XDG_RUNTIME_DIR");
    return Value ? Value : "";
}

// Without a session's runtime folder the program makes its own, private, in $TMPDIR where that
// can hold it and in /tmp where it cannot, and removes it when done.
TEST(RuntimeFolder, IsMadeInTheTemporaryFolderOrElseInTmp)
{
    const fs::path Usable = fs::temp_directory_path() / ("runtime-folder-test-" + std::to_string(::getpid()));
    fs::create_directory(Usable);
    const struct {
        std::optional<std::string> Temporary;
        fs::path Parent;
    } Cases[] = {
        {Usable.string(), Usable},
        {std::nullopt, "/tmp"},
        {"", "/tmp"},
        {"tmp", "/tmp"},                                     // relative
        {(Usable / "missing").string(), "/tmp"},             // no such folder
        {"/" + std::string(5000, 'x'), "/tmp"},              // longer than a path may be
        {(Usable / std::string(250, 'y')).string(), "/tmp"}, // too long with the folder's own name
    };
    const TScopedEnvironment NoSession("XDG_RUNTIME_DIR", std::nullopt);
    for (const auto& Case : Cases) {
        const std::string Shown = Case.Temporary ? Case.Temporary->substr(0, 60) : "(unset)";
        const TScopedEnvironment Temporary("TMPDIR", Case.Temporary);
        fs::path Made;
        {
            const TRuntimeFolder Folder("runtime-folder-test");
            Made = RuntimeDir();
            EXPECT_EQ(Made.parent_path(), Case.Parent) << Shown;
            EXPECT_TRUE(Made.filename().string().starts_with("runtime-folder-test-")) << Made;
            struct stat Status{};
            ASSERT_EQ(::stat(Made.c_str(), &Status), 0) << Made;
            EXPECT_TRUE(S_ISDIR(Status.st_mode));
            EXPECT_EQ(Status.st_mode & 0777, 0700u) << Made;
            std::ofstream(Made / "left") << "what Qt leaves";
        }
        EXPECT_FALSE(fs::exists(Made)) << Made;
        EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), nullptr) << Shown;
    }
    fs::remove_all(Usable);
}

// A session's own runtime folder is used as it is.
TEST(RuntimeFolder, LeavesTheSessionsFolderAlone)
{
    const TScopedEnvironment Session("XDG_RUNTIME_DIR", "/run/user/12345");
    {
        const TRuntimeFolder Folder("runtime-folder-test");
        EXPECT_EQ(RuntimeDir(), "/run/user/12345");
    }
    EXPECT_EQ(RuntimeDir(), "/run/user/12345");
}

} // namespace
