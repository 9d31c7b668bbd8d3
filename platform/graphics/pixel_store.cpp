// SPDX-License-Identifier: MIT
#include "graphics/pixel_store.h"

#include <sys/mman.h>

#include <cstdlib>

namespace {

// The large page of x86-64 and of ARM64 with 4 KiB pages; elsewhere the request is only advice.
constexpr std::size_t LargePageBytes = std::size_t{2} << 20;

} // namespace

void* AllocatePixelMemory(std::size_t Bytes)
{
    void* Memory = nullptr;
    if (Bytes >= LargePageBytes) {
        // aligned_alloc wants a multiple of the alignment.
        const std::size_t Rounded = (Bytes + LargePageBytes - 1) / LargePageBytes * LargePageBytes;
        Memory = std::aligned_alloc(LargePageBytes, Rounded);
        // Advice only: without large pages the memory works as any other.
        if (Memory) ::madvise(Memory, Rounded, MADV_HUGEPAGE);
    } else {
        Memory = std::malloc(Bytes == 0 ? 1 : Bytes);
    }
    if (!Memory) throw std::bad_alloc();
    return Memory;
}

void FreePixelMemory(void* Memory) noexcept
{
    std::free(Memory);
}
