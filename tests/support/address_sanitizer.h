// SPDX-License-Identifier: MIT
#pragma once
// True in a build under AddressSanitizer, whichever compiler made it: the tests that limit a
// process's address space skip there, since the sanitizer reserves far more than any limit leaves.

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
inline constexpr bool AddressSanitizer = __has_feature(address_sanitizer);
#else
inline constexpr bool AddressSanitizer = false;
#endif
