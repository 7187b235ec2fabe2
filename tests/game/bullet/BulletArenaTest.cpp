#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "bullet/BulletArena.h"

namespace {

struct Block {
    void* p;
    std::size_t size;
    std::align_val_t align;
};

// Fills every block with its own byte and checks that no other block wrote over it.
void fillAndCheck(const std::vector<Block>& blocks) {
    for (size_t i = 0; i < blocks.size(); ++i) std::memset(blocks[i].p, static_cast<int>(i % 251), blocks[i].size);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i].p);
        const bool intact = std::all_of(bytes, bytes + blocks[i].size,
                                        [i](unsigned char b) { return b == static_cast<unsigned char>(i % 251); });
        ASSERT_TRUE(intact) << "block " << i << " of " << blocks[i].size << " bytes";
    }
}

TEST(BulletArenaTest, BlocksOfMixedSizesAreAlignedApartAndServedAgainOnceReleased) {
    // Sizes of bullets and sprites, one over the largest block, and an alignment beyond the arena's.
    const Block kinds[] = {
        {nullptr, 768, std::align_val_t{64}},
        {nullptr, 448, std::align_val_t{64}},
        {nullptr, 1, std::align_val_t{64}},
        {nullptr, bulletarena::kLargestBlock, std::align_val_t{64}},
        {nullptr, bulletarena::kLargestBlock + 1, std::align_val_t{64}},
        {nullptr, 256, std::align_val_t{256}},
    };
    std::vector<Block> blocks;
    // More than one chunk's worth of the common sizes.
    for (int round = 0; round < 4000; ++round) {
        Block b = kinds[round % std::size(kinds)];
        b.p = bulletarena::allocate(b.size, b.align);
        ASSERT_NE(b.p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.p) % static_cast<std::size_t>(b.align), 0u);
        blocks.push_back(b);
    }
    fillAndCheck(blocks);

    // Every other block back, then as many again: the live ones keep their bytes.
    std::vector<Block> kept;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (i % 2 == 0)
            bulletarena::release(blocks[i].p, blocks[i].size, blocks[i].align);
        else
            kept.push_back(blocks[i]);
    }
    for (size_t i = 0; i < blocks.size(); i += 2) {
        Block b = blocks[i];
        b.p = bulletarena::allocate(b.size, b.align);
        kept.push_back(b);
    }
    fillAndCheck(kept);
    for (const Block& b : kept) bulletarena::release(b.p, b.size, b.align);
    bulletarena::release(nullptr, 768, std::align_val_t{64});  // nothing
}

// Two threads taking and handing back blocks of the same size at once never share one.
TEST(BulletArenaTest, ThreadsTakingBlocksAtOnceEachGetTheirOwn) {
    constexpr std::size_t kSize = 192;
    constexpr int kRounds = 200;
    constexpr int kBlocksPerRound = 16;
    constexpr std::align_val_t kAlign{64};
    std::vector<Block> kept[2];
    auto work = [&](std::vector<Block>& mine) {
        for (int round = 0; round < kRounds; ++round) {
            void* spare[kBlocksPerRound];
            for (void*& p : spare) p = bulletarena::allocate(kSize, kAlign);
            for (void* p : spare) bulletarena::release(p, kSize, kAlign);
            mine.push_back({bulletarena::allocate(kSize, kAlign), kSize, kAlign});
        }
    };
    std::thread other(work, std::ref(kept[1]));
    work(kept[0]);
    other.join();
    std::vector<Block> all = kept[0];
    all.insert(all.end(), kept[1].begin(), kept[1].end());
    fillAndCheck(all);
    for (const Block& b : all) bulletarena::release(b.p, b.size, b.align);
}

}  // namespace
