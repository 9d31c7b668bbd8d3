// SPDX-License-Identifier: MIT
#include "qt/program_path.h"

#include "system/exceptions.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

std::string ProgramPath()
{
    // readlink does not say how long the link is: grow the buffer until the path fits.
    std::vector<char> Buffer(256);
    for (;;) {
        const ssize_t Length = ::readlink("/proc/self/exe", Buffer.data(), Buffer.size());
        if (Length < 0) throw Exception(std::string("Cannot find the program file: ") + std::strerror(errno));
        if (static_cast<std::size_t>(Length) < Buffer.size()) return std::string(Buffer.data(), Length);
        Buffer.resize(Buffer.size() * 2);
    }
}
