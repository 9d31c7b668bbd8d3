// SPDX-License-Identifier: MIT
#pragma once
// The pixel array of a surface: a vector whose new elements are left as the system hands them
// out unless a value is given, so that whoever writes a surface's pixels first is the one that
// touches its memory first (one whitening pass less, and the pages faulted in by the threads that
// fill them). Large arrays ask for the processor's large pages (2 MiB on x86-64), where the
// system grants them: a surface of 4096 x 4096 pixels then costs 32 page faults instead of
// 16,384, which cost more than writing the pixels.

#include "graphics/colors.h"

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Memory of Bytes bytes for pixels, on large pages from 2 MiB on; std::bad_alloc when
// the system has none.
void* AllocatePixelMemory(std::size_t Bytes);
void FreePixelMemory(void* Memory) noexcept;

template <class T>
class TPixelAllocator {
public:
    using value_type = T;

    TPixelAllocator() = default;
    template <class U>
    explicit TPixelAllocator(const TPixelAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t Count)
    {
        if (Count > std::allocator_traits<std::allocator<T>>::max_size(std::allocator<T>())) throw std::bad_alloc();
        return static_cast<T*>(AllocatePixelMemory(Count * sizeof(T)));
    }
    void deallocate(T* Elements, std::size_t) noexcept { FreePixelMemory(Elements); }

    // Default-initialised: no value written.
    template <class U>
    void construct(U* Element) noexcept
    {
        ::new (static_cast<void*>(Element)) U;
    }
    template <class U, class... TArgs>
    void construct(U* Element, TArgs&&... Args)
    {
        ::new (static_cast<void*>(Element)) U(std::forward<TArgs>(Args)...);
    }

    friend bool operator==(const TPixelAllocator&, const TPixelAllocator&) noexcept { return true; }
};

using TPixelStore = std::vector<TPixel, TPixelAllocator<TPixel>>;
