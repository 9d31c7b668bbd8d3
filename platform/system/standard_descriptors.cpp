// SPDX-License-Identifier: MIT
#include "system/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

void KeepStandardDescriptorsTaken()
{
    for (int Descriptor = STDIN_FILENO; Descriptor <= STDERR_FILENO; ++Descriptor) {
        if (::fcntl(Descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is this one, since those below it are open by now.
        const int Null = ::open("/dev/null", O_RDONLY);
        if (Null >= 0 && Null != Descriptor) {
            ::dup2(Null, Descriptor);
            ::close(Null);
        }
    }
}
