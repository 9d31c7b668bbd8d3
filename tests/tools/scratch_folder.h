// SPDX-License-Identifier: MIT
#pragma once
// A new folder for the running test, named after the test and the process, removed with everything
// in it when the test's fixture goes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

class TScratchFolder {
public:
    explicit TScratchFolder(const std::string& Prefix)
        : FPath(std::filesystem::temp_directory_path() /
                (Prefix + "-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::create_directories(FPath);
    }
    ~TScratchFolder() { std::filesystem::remove_all(FPath); }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};
