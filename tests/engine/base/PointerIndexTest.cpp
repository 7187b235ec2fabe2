#include "engine/base/PointerIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

using engine::PointerIndex;

namespace {

// Address n of a pool; 0 is the null key, which marks free slots inside the table.
const void* addressOf(uintptr_t n) { return n == 0 ? nullptr : reinterpret_cast<const void*>(n * 16); }

// Every key of the reference is found with its value, and the counts agree.
void expectSame(const PointerIndex<int>& index, const std::map<const void*, int>& reference) {
    ASSERT_EQ(index.size(), reference.size());
    for (const auto& [key, value] : reference) {
        const int* found = index.find(key);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, value);
    }
}

}  // namespace

TEST(PointerIndexTest, SetFindEraseAgreeWithAMapThroughLongChurn) {
    // Keys (null among them) come and go at random over a small pool of addresses, so probe
    // runs form, wrap around the table's end and lose entries from their middle.
    PointerIndex<int> index;
    std::map<const void*, int> reference;
    std::mt19937 random(7);
    std::uniform_int_distribution<uintptr_t> pick(0, 300);
    for (int step = 0; step < 20000; ++step) {
        const void* key = addressOf(pick(random));
        if (random() % 3 == 0) {
            EXPECT_EQ(index.erase(key), reference.erase(key) == 1);
        } else {
            index.set(key, step);
            reference[key] = step;
        }
        if (step % 997 == 0) expectSame(index, reference);
    }
    expectSame(index, reference);
    for (uintptr_t n = 0; n <= 300; ++n)
        EXPECT_EQ(index.find(addressOf(n)) != nullptr, reference.count(addressOf(n)) == 1);
}

TEST(PointerIndexTest, EmptyTablesAndClearedTablesFindNothing) {
    PointerIndex<int> index;
    EXPECT_EQ(index.find(addressOf(1)), nullptr);
    EXPECT_EQ(index.find(nullptr), nullptr);
    EXPECT_FALSE(index.erase(addressOf(1)));
    EXPECT_FALSE(index.erase(nullptr));
    for (uintptr_t n = 0; n < 100; ++n) index.set(addressOf(n), static_cast<int>(n));
    index.set(addressOf(5), 50);  // overwrites, adds nothing
    EXPECT_EQ(index.size(), 100u);
    EXPECT_EQ(*index.find(nullptr), 0);
    EXPECT_EQ(*index.find(addressOf(5)), 50);
    index.clear();
    EXPECT_TRUE(index.empty());
    for (uintptr_t n = 0; n < 100; ++n) EXPECT_EQ(index.find(addressOf(n)), nullptr);
    index.set(addressOf(3), 3);
    EXPECT_EQ(*index.find(addressOf(3)), 3);
}
