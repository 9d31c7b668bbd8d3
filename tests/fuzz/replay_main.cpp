// SPDX-License-Identifier: MIT
// Feeds files to a fuzz target without libFuzzer, so that the seed corpus and every saved crash
// input stay tested in the ordinary build. Arguments are files or folders (each file in a
// folder, README files aside); a folder that does not exist holds nothing yet. Fails when no
// input was found at all; a broken property aborts inside the target.

#include "fuzz/fuzz_target.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& Path)
{
    std::ifstream File(Path, std::ios::binary);
    if (!File) throw std::runtime_error("cannot read " + Path.string());
    return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

void Replay(const std::filesystem::path& Path)
{
    std::printf("%s\n", Path.string().c_str());
    std::fflush(stdout);
    const std::vector<std::uint8_t> Data = ReadFile(Path);
    LLVMFuzzerTestOneInput(Data.data(), Data.size());
}

} // namespace

int main(int Argc, char** Argv)
{
    LLVMFuzzerInitialize(&Argc, &Argv);
    int Inputs = 0;
    for (int I = 1; I < Argc; ++I) {
        const std::filesystem::path Path(Argv[I]);
        if (std::filesystem::is_directory(Path)) {
            std::vector<std::filesystem::path> Files;
            for (const auto& Entry : std::filesystem::directory_iterator(Path))
                if (Entry.is_regular_file() && Entry.path().filename().string().rfind("README", 0) != 0)
                    Files.push_back(Entry.path());
            std::sort(Files.begin(), Files.end());
            for (const auto& File : Files)
                Replay(File);
            Inputs += static_cast<int>(Files.size());
        } else if (std::filesystem::exists(Path)) {
            Replay(Path);
            ++Inputs;
        }
    }
    std::printf("%d inputs replayed\n", Inputs);
    return Inputs > 0 ? 0 : 1;
}
