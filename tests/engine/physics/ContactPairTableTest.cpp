// The contact-pair table against a std::map over seeded random sequences of acquires and erases,
// holding from a few to many hundred pairs at once (past its first capacity, with many probe
// collisions), so that a wrong shift after an erase or a table that fills up shows.
#include "engine/physics/ContactPairTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// The table only compares and hashes the shapes' addresses: these stand in for shapes.
struct alignas(16) FakeShape {
    char bytes[16];
};

struct Expected {
    PhysicsShape* a;  // the order the pair was first acquired in
    PhysicsShape* b;
    int natives;
};

using Key = std::pair<const PhysicsShape*, const PhysicsShape*>;

class ContactPairTableTest : public ::testing::Test {
protected:
    static constexpr size_t kShapes = 64;

    PhysicsShape* shape(size_t i) { return reinterpret_cast<PhysicsShape*>(&shapes[i]); }
    static Key keyOf(const PhysicsShape* x, const PhysicsShape* y) {
        return std::less<const PhysicsShape*>()(x, y) ? Key{x, y} : Key{y, x};
    }

    void acquire(PhysicsShape* x, PhysicsShape* y) {
        ContactPair& pair = table.acquire(x, y);
        ++pair.natives;
        auto [it, added] = model.try_emplace(keyOf(x, y), Expected{x, y, 0});
        ++it->second.natives;
        (void)added;
    }
    void erase(const PhysicsShape* x, const PhysicsShape* y) {
        // Every other held pair is let go of through the record found, as the world lets go of
        // a contact it holds.
        ContactPair* found = table.find(x, y);
        if (found && ++erasesOfHeld % 2 == 0)
            table.erase(*found);
        else
            table.erase(x, y);
        model.erase(keyOf(x, y));
    }

    // Every pair of the model is found in both orders with its own record; some pairs not in
    // the model are not found.
    void expectSameAsModel(const char* when) {
        ASSERT_EQ(table.size(), model.size()) << when;
        for (const auto& [key, expected] : model) {
            for (const Key& asked : {key, Key{key.second, key.first}}) {
                ContactPair* found = table.find(asked.first, asked.second);
                ASSERT_NE(found, nullptr) << when << ": a held pair is lost";
                EXPECT_EQ(found->a, expected.a) << when;
                EXPECT_EQ(found->b, expected.b) << when;
                ASSERT_EQ(found->natives, expected.natives) << when << ": another pair's record";
            }
        }
        for (size_t i = 0; i < kShapes; ++i) {
            const size_t j = (i * 7 + 3) % kShapes;
            if (i == j || model.count(keyOf(shape(i), shape(j))) != 0) continue;
            EXPECT_EQ(table.find(shape(i), shape(j)), nullptr) << when << ": an erased pair is still found";
        }
    }

    std::vector<FakeShape> shapes = std::vector<FakeShape>(kShapes);
    ContactPairTable table;
    std::map<Key, Expected> model;
    std::mt19937 random{20260101u};
    size_t erasesOfHeld = 0;
};

TEST_F(ContactPairTableTest, RandomAcquiresAndErasesMatchAMap) {
    // Phases of (operations, share of acquires in percent): grow well past 64 held pairs,
    // churn there, shrink, then grow again over the emptied slots.
    const std::pair<int, int> phases[] = {{600, 80}, {3000, 50}, {900, 20}, {1200, 70}, {3000, 50}};
    std::uniform_int_distribution<size_t> anyShape(0, kShapes - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    size_t mostHeld = 0;
    int operation = 0;
    for (const auto& [count, acquireShare] : phases) {
        for (int n = 0; n < count; ++n, ++operation) {
            size_t i = anyShape(random), j = anyShape(random);
            if (i == j) j = (j + 1) % kShapes;
            if (percent(random) < acquireShare) {
                acquire(shape(i), shape(j));
            } else if (!model.empty() && percent(random) < 80) {
                // Mostly pairs that are held, in either order.
                auto it = model.begin();
                std::advance(it, std::uniform_int_distribution<size_t>(0, model.size() - 1)(random));
                const Key key = it->first;
                if (percent(random) < 50) erase(key.first, key.second);
                else erase(key.second, key.first);
            } else {
                erase(shape(i), shape(j));  // often a pair that is not held
            }
            mostHeld = std::max(mostHeld, model.size());
            if (operation % 97 == 0) expectSameAsModel("during the sequence");
            if (HasFatalFailure()) return;
        }
        expectSameAsModel("after a phase");
    }
    EXPECT_GT(mostHeld, 2 * ContactPairTable::kInitialCapacity);
}

TEST_F(ContactPairTableTest, ManyPairsHeldAtOnceThenErasedInRandomOrder) {
    for (size_t held : {size_t{31}, size_t{32}, size_t{33}, size_t{64}, size_t{65}, size_t{500}, size_t{2016}}) {
        table.clear();
        model.clear();
        std::vector<std::pair<PhysicsShape*, PhysicsShape*>> pairs;
        for (size_t i = 0; i < kShapes && pairs.size() < held; ++i)
            for (size_t j = i + 1; j < kShapes && pairs.size() < held; ++j) pairs.emplace_back(shape(i), shape(j));
        ASSERT_EQ(pairs.size(), held);
        std::shuffle(pairs.begin(), pairs.end(), random);
        for (const auto& [x, y] : pairs) acquire(y, x);
        expectSameAsModel("all acquired");
        if (HasFatalFailure()) return;
        std::shuffle(pairs.begin(), pairs.end(), random);
        for (size_t n = 0; n < pairs.size(); ++n) {
            erase(pairs[n].first, pairs[n].second);
            if (n % 7 == 0 || pairs.size() - n < 5) expectSameAsModel("while erasing");
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(table.size(), 0u) << held;
    }
}

TEST_F(ContactPairTableTest, AnEmptiedTableTakesPairsAgainAfterClear) {
    for (size_t i = 0; i + 1 < kShapes; ++i) acquire(shape(i), shape(i + 1));
    table.clear();
    model.clear();
    expectSameAsModel("cleared");
    for (size_t i = 0; i + 2 < kShapes; ++i) acquire(shape(i + 2), shape(i));
    expectSameAsModel("refilled");
}

}  // namespace
