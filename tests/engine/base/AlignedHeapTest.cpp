// Blocks aligned by hand on the plain heap start on the boundary asked for and hold their whole
// size, whatever the plain block under them gave; the physics objects made through them start on
// a cache line (sanitizer builds watch the writes and the release).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "engine/base/AlignedHeap.h"
#include "engine/base/Prefetch.h"
#include "engine/base/Ref.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"

namespace {

namespace aligned_heap = engine::aligned_heap;

bool alignedTo(const void* p, std::size_t alignment) { return reinterpret_cast<std::uintptr_t>(p) % alignment == 0; }

TEST(AlignedHeap, EveryBlockStartsOnItsBoundaryAndHoldsItsWholeSize) {
    for (const std::size_t alignment : {16u, 64u, 256u}) {
        std::vector<void*> blocks;
        for (std::size_t size = 1; size < 1400; size += 37) {
            void* block = aligned_heap::allocate(size, std::align_val_t{alignment});
            ASSERT_TRUE(alignedTo(block, alignment)) << size << " bytes on " << alignment;
            std::memset(block, 0xA5, size);
            blocks.push_back(block);
        }
        for (void* block : blocks) aligned_heap::release(block);
    }
    aligned_heap::release(nullptr);
}

TEST(AlignedHeap, BodiesAndShapesStartOnACacheLine) {
    for (int i = 0; i < 8; ++i) {
        engine::RefPtr<engine::PhysicsBody> body(engine::PhysicsBody::createBox({10.f + i, 20.f}));
        EXPECT_TRUE(alignedTo(body.get(), engine::kCacheLine));
        EXPECT_TRUE(alignedTo(body->getFirstShape(), engine::kCacheLine));
    }
}

}  // namespace
