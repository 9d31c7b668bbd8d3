// SPDX-License-Identifier: MIT
#include "text/font_preload.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <system_error>
#include <thread>

namespace {

std::mutex LoaderMutex;
// Joined by the first lookup, or at the latest when the process ends.
std::jthread Loader;

} // namespace

void StartLoadingFontConfiguration()
{
    const std::lock_guard Lock(LoaderMutex);
    if (Loader.joinable()) return;
    try {
        // The configuration stays fontconfig's current one, for the lookup and the toolkit.
        Loader = std::jthread([] {
            if (FcConfig* const Config = FcConfigReference(nullptr)) FcConfigDestroy(Config);
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first lookup loads the configuration itself.
    }
}

void AwaitFontConfiguration()
{
    const std::lock_guard Lock(LoaderMutex);
    if (Loader.joinable()) Loader.join();
}
