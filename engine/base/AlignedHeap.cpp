/*
 * Hands out aligned blocks cut from larger malloc blocks; release reads the raw pointer stored
 * just before the block, so it accepts only null or what allocate returned.
 */
#include "engine/base/AlignedHeap.h"

#include <cstdint>
#include <cstdlib>

namespace engine::aligned_heap {

void* allocate(std::size_t size, std::align_val_t align) {
    const auto alignment = static_cast<std::uintptr_t>(align);
    void* raw = std::malloc(size + alignment + sizeof(void*));
    if (!raw) throw std::bad_alloc();
    const std::uintptr_t after = reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*);
    // Rounds up, for powers of two: raw 1008, alignment 64 gives 1016, then 1024.
    void* block = reinterpret_cast<void*>((after + alignment - 1) & ~(alignment - 1));
    static_cast<void**>(block)[-1] = raw;
    return block;
}

void release(void* block) noexcept {
    if (block) std::free(static_cast<void**>(block)[-1]);
}

}  // namespace engine::aligned_heap
