// SPDX-License-Identifier: MIT
#include "text/font_preload.h"

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Taken by whichever begins first: the loader, or the lookup that would wait for it.
std::atomic<bool> LoadClaimed{false};
std::mutex LoaderMutex;
// Joined by a lookup that waits for it, or at the latest when the process ends.
std::jthread Loader;

} // namespace

void StartLoadingFontConfiguration()
{
    const std::lock_guard Lock(LoaderMutex);
    if (Loader.joinable()) return;
    try {
        // The configuration stays fontconfig's current one, for the lookup and the toolkit.
        Loader = std::jthread([] {
            if (LoadClaimed.exchange(true)) return;
            if (FcConfig* const Config = FcConfigReference(nullptr)) FcConfigDestroy(Config);
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first lookup loads the configuration itself.
    }
}

void AwaitFontConfiguration()
{
    // A loader that has not begun yet (on a busy machine a new thread may wait for a processor
    // longer than the load takes) is not waited for: the lookup loads the configuration itself,
    // and the loader, when it runs, leaves it.
    if (!LoadClaimed.exchange(true)) return;
    const std::lock_guard Lock(LoaderMutex);
    if (Loader.joinable()) Loader.join();
}
