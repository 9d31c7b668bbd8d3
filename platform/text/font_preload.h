// SPDX-License-Identifier: MIT
#pragma once
// fontconfig's configuration and font list loaded ahead, on a thread of their own: some
// milliseconds of reading and parsing that a second core does while the window system starts, so
// that the first text (the greeting) finds them ready instead of loading them itself.

// Starts loading the process's current configuration (FcConfigReference) on a new thread; does
// nothing when a load has been started already. Where no thread can be started, nothing is
// loaded ahead and the first lookup loads as it would have.
void StartLoadingFontConfiguration();

// Returns once the load started ahead, if any, has ended, or at once when it has not begun, which
// leaves the load to the caller; the font lookup (TFontCatalog) calls it before it takes the
// configuration, so that the two never load it twice.
void AwaitFontConfiguration();
