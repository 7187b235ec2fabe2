// Counts every heap allocation of a benchmark program, for its allocations-per-frame report.
// Include it in one file of a benchmark executable only: it replaces the global operator new.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace benchalloc {
inline std::atomic<long> g_allocations{0};
// Through a pointer, so that the compiler does not pair this free with the new below.
inline void (*volatile g_free)(void*) = std::free;
inline long count() { return g_allocations.load(); }
}  // namespace benchalloc

void* operator new(std::size_t size) {
    ++benchalloc::g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// The standard library asks for temporary buffers through the nothrow form: it must come from
// the same malloc that the delete below frees into.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++benchalloc::g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { benchalloc::g_free(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
