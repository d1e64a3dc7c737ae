#pragma once

// Whether this build runs under AddressSanitizer, which reserves terabytes of address space and
// aborts instead of throwing when memory runs out: tests of address-space limits skip there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
inline constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
inline constexpr bool kAddressSanitizer = false;
#endif
