// Over-aligned objects on the plain heap: the block malloc gives, aligned by hand, with the block
// kept just before the aligned one in the room the alignment leaves. The library's aligned
// allocation costs several times a plain one; objects that are made often and want a cache line
// of their own (physics bodies and shapes) use this through their own operator new and delete.
#pragma once

#include <cstddef>
#include <new>

namespace engine::aligned_heap {

void* allocate(std::size_t size, std::align_val_t align);
void release(void* block) noexcept;

}  // namespace engine::aligned_heap
