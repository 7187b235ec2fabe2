// Fetching memory ahead of the code that will read it (the per-frame walks over nodes, bodies and
// actions): the processor's cache line, and a fetch of every line of a span.
#pragma once

#include <cstddef>

namespace engine {

inline constexpr size_t kCacheLine = 64;

// Asks the processor for the line at `p`; a prefetch never faults, whatever the address (null
// included). In line: a call whose only effect is a fetch is dropped whole by the compiler.
[[gnu::always_inline]] inline void prefetch(const void* p) { __builtin_prefetch(p); }

// Asks the processor for the lines of [first, last]. A prefetch never faults, whatever the address.
inline void prefetchSpan(const void* first, const void* last) {
    const char* const end = static_cast<const char*>(last);
    for (const char* at = static_cast<const char*>(first); at < end; at += kCacheLine) __builtin_prefetch(at);
    __builtin_prefetch(end);
}

}  // namespace engine
