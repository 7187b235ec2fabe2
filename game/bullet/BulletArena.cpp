#include "bullet/BulletArena.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define BULLET_ARENA_GLOBAL_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BULLET_ARENA_GLOBAL_HEAP 1
#endif
#endif

namespace bulletarena {

namespace {

// One huge page on the usual systems; chunks start on its boundary so that the system can back
// each with one.
constexpr std::size_t kChunkBytes = std::size_t{2} << 20;
constexpr std::size_t kClasses = kLargestBlock / kBlockAlign;

bool fromGlobalHeap(std::size_t size, std::align_val_t align) {
#if defined(BULLET_ARENA_GLOBAL_HEAP)
    (void)size;
    (void)align;
    return true;
#else
    return size == 0 || size > kLargestBlock || static_cast<std::size_t>(align) > kBlockAlign;
#endif
}

std::size_t classOf(std::size_t size) { return (size + kBlockAlign - 1) / kBlockAlign - 1; }

struct FreeBlock {
    FreeBlock* next;
};

// Bullets come and go on the game's thread: the lock is free whenever it is taken, and taking it
// is one atomic exchange rather than the system mutex's two library calls (a battle's end hands
// back thousands of blocks at once). Another thread that finds it held waits its turn.
class ArenaLock {
public:
    void lock() noexcept {
        while (held.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    }
    void unlock() noexcept { held.clear(std::memory_order_release); }

private:
    std::atomic_flag held;
};

class Arena {
public:
    void* take(std::size_t size) {
        const std::size_t c = classOf(size);
        std::lock_guard<ArenaLock> guard(lock);
        if (FreeBlock* block = free[c]) {
            free[c] = block->next;
            return block;
        }
        const std::size_t bytes = (c + 1) * kBlockAlign;
        if (static_cast<std::size_t>(end - cursor) < bytes) newChunk();
        void* block = cursor;
        cursor += bytes;
        return block;
    }

    void give(void* p, std::size_t size) {
        const std::size_t c = classOf(size);
        std::lock_guard<ArenaLock> guard(lock);
        auto* block = static_cast<FreeBlock*>(p);
        block->next = free[c];
        free[c] = block;
    }

private:
    // The rest of the current chunk is dropped (less than one block of the size asked for).
    void newChunk() {
        std::byte* chunk = nullptr;
#if defined(__linux__)
        // Twice the size mapped, then trimmed to one chunk on a chunk boundary.
        void* mapped = mmap(nullptr, 2 * kChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(mapped);
        const std::uintptr_t aligned = (start + kChunkBytes - 1) & ~(std::uintptr_t{kChunkBytes} - 1);
        if (aligned > start) munmap(mapped, aligned - start);
        const std::uintptr_t tail = aligned + kChunkBytes;
        const std::uintptr_t mappedEnd = start + 2 * kChunkBytes;
        if (mappedEnd > tail) munmap(reinterpret_cast<void*>(tail), mappedEnd - tail);
        chunk = reinterpret_cast<std::byte*>(aligned);
#if defined(MADV_HUGEPAGE)
        madvise(chunk, kChunkBytes, MADV_HUGEPAGE);  // a hint: refused, the chunk has small pages
#endif
#else
        chunk = static_cast<std::byte*>(::operator new(kChunkBytes, std::align_val_t{kBlockAlign}));
#endif
        cursor = chunk;
        end = chunk + kChunkBytes;
    }

    ArenaLock lock;
    std::array<FreeBlock*, kClasses> free{};
    std::byte* cursor = nullptr;
    std::byte* end = nullptr;
};

// Made on first use and never destroyed: bullets may still go during the process's exit.
Arena& arena() {
    static Arena* const instance = new Arena();
    return *instance;
}

}  // namespace

void* allocate(std::size_t size, std::align_val_t align) {
    if (fromGlobalHeap(size, align)) return ::operator new(size, align);
    return arena().take(size);
}

void release(void* block, std::size_t size, std::align_val_t align) noexcept {
    if (block == nullptr) return;
    if (fromGlobalHeap(size, align)) {
        ::operator delete(block, align);
        return;
    }
    arena().give(block, size);
}

}  // namespace bulletarena
