// The sweep hands over exactly the pairs a test of every two entries finds (boxes that meet, edges
// included; masks that pair both ways; not both native; not of one group), each once, whatever the
// kinds of entries and however they moved, changed masks, joined and left since the last sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/ContactSweep.h"

using engine::ContactSweep;
using engine::PhysicsShape;

namespace {

// Entries stand for shapes by number: the "shape" pointer is only compared.
PhysicsShape* shapeNo(size_t n) { return reinterpret_cast<PhysicsShape*>((n + 1) * 16); }

using Pairs = std::multiset<std::pair<PhysicsShape*, PhysicsShape*>>;

std::pair<PhysicsShape*, PhysicsShape*> ordered(PhysicsShape* x, PhysicsShape* y) {
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

Pairs everyPair(const std::vector<ContactSweep::Entry>& entries) {
    Pairs pairs;
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t k = i + 1; k < entries.size(); ++k) {
            const ContactSweep::Entry& a = entries[i];
            const ContactSweep::Entry& b = entries[k];
            if ((a.category & b.pairing) == 0 || (b.category & a.pairing) == 0) continue;
            if ((a.native && b.native) || a.group == b.group) continue;
            if (a.box.l <= b.box.r && b.box.l <= a.box.r && a.box.b <= b.box.t && b.box.b <= a.box.t)
                pairs.insert(ordered(a.shape, b.shape));
        }
    return pairs;
}

// The masks and whether it is native, in one number.
uint64_t kindOf(const ContactSweep::Entry& e) {
    return (uint64_t{e.category} << 33) | (uint64_t{e.pairing} << 1) | (e.native ? 1u : 0u);
}

std::pair<uint64_t, uint64_t> kindsOf(const ContactSweep::Entry& a, const ContactSweep::Entry& b) {
    return std::minmax(kindOf(a), kindOf(b));
}

// The sweep's entries, by slot.
std::vector<ContactSweep::Entry> entriesOf(const ContactSweep& sweep) {
    std::vector<ContactSweep::Entry> entries;
    for (uint32_t slot = 0; slot < sweep.size(); ++slot) entries.push_back(sweep.entry(slot));
    return entries;
}

// The pairs a sweep hands over. Each comes with the lower entry first, by the lower entry's
// bottom: the pairs of two kinds together (`byKind`), or all of them when too many kinds are in use.
Pairs swept(ContactSweep& sweep, bool byKind) {
    const std::vector<ContactSweep::Entry> entries = entriesOf(sweep);
    std::map<PhysicsShape*, const ContactSweep::Entry*> entryOf;
    for (const ContactSweep::Entry& e : entries) entryOf[e.shape] = &e;
    std::vector<std::pair<const ContactSweep::Entry*, const ContactSweep::Entry*>> order;
    sweep.sweep([&](PhysicsShape* a, PhysicsShape* b) { order.emplace_back(entryOf[a], entryOf[b]); });
    Pairs pairs;
    std::set<std::pair<uint64_t, uint64_t>> kindsDone;
    for (size_t i = 0; i < order.size(); ++i) {
        const auto [a, b] = order[i];
        pairs.insert(ordered(a->shape, b->shape));
        EXPECT_LE(a->box.b, b->box.b) << "pair " << i;
        const std::pair<uint64_t, uint64_t> kinds = kindsOf(*a, *b);
        const bool sameRun = i > 0 && (!byKind || kindsOf(*order[i - 1].first, *order[i - 1].second) == kinds);
        if (sameRun) {
            EXPECT_LE(order[i - 1].first->box.b, a->box.b) << "pair " << i;
        } else if (byKind) {
            EXPECT_TRUE(kindsDone.insert(kinds).second) << "the pairs of two kinds come apart at pair " << i;
        }
    }
    return pairs;
}

struct Crowd {
    const char* what;
    int kinds;       // masks drawn from this many (category, pairing) kinds
    double size;     // largest box side
    int groupEvery;  // every this many entries share a group with the one before (0: none)
    double grid = 0.0;  // positions and moves on a grid of this step, so that bottoms tie (0: none)
    int nanEvery = 0;   // every this many moves leave a bottom that is not a number (0: none)
};

}  // namespace

TEST(ContactSweepTest, FindsExactlyThePairsOfATestOfEveryTwo) {
    const Crowd crowds[] = {
        {"bullets and enemies", 2, 40.0, 0},
        {"many kinds, more than are swept apart", 40, 60.0, 0},
        {"large boxes that cover most others", 4, 600.0, 0},
        {"bodies of several shapes", 3, 50.0, 3},
        {"streams whose bottoms tie", 2, 20.0, 0, 10.0},
        {"bottoms that are not numbers", 3, 40.0, 0, 10.0, 25},
    };
    for (const Crowd& crowd : crowds) {
        SCOPED_TRACE(crowd.what);
        std::mt19937 random(7);
        auto uniform = [&random, &crowd](double lo, double hi) {
            const double v = std::uniform_real_distribution<double>(lo, hi)(random);
            return crowd.grid > 0.0 ? std::floor(v / crowd.grid) * crowd.grid : v;
        };
        ContactSweep sweep;
        size_t next = 0;
        std::vector<uint32_t> groupOf;  // by shape number
        // Kinds pair with their neighbours; some pair with themselves.
        auto masksOf = [](int kind) {
            const uint32_t category = 1u << (kind % 24);
            const uint32_t pairing = (1u << ((kind + 1) % 24)) | (kind % 3 == 0 ? category : 0u) |
                                     (kind > 0 ? 1u << ((kind - 1) % 24) : 0u);
            return std::make_pair(category, pairing);
        };
        auto drawKind = [&]() { return static_cast<int>(random() % static_cast<unsigned>(crowd.kinds)); };
        auto join = [&]() {
            const auto [category, pairing] = masksOf(drawKind());
            const double x = uniform(0.0, 720.0), y = uniform(0.0, 1280.0);
            const double w = uniform(1.0, crowd.size), h = uniform(1.0, crowd.size);
            const size_t n = next++;
            const bool grouped = crowd.groupEvery > 0 && n % static_cast<size_t>(crowd.groupEvery) != 0;
            groupOf.push_back(grouped ? groupOf.back() : static_cast<uint32_t>(n));
            const auto* group = reinterpret_cast<const void*>(static_cast<uintptr_t>(groupOf[n] + 1));
            sweep.add({{x, y, x + w, y + h}, category, pairing, group, shapeNo(n), random() % 4 == 0});
        };
        for (int i = 0; i < 150; ++i) join();
        for (int round = 0; round < 30; ++round) {
            // Every entry moves, some far; some leave and others join.
            for (uint32_t slot = 0; slot < sweep.size(); ++slot) {
                ContactSweep::Box& box = sweep.box(slot);
                const double dx = uniform(-30.0, 30.0), dy = random() % 10 == 0 ? uniform(-600.0, 600.0) : uniform(-40.0, 40.0);
                if (std::isnan(box.b)) box.b = box.t - crowd.size / 2.0;  // for a sweep only
                box = {box.l + dx, box.b + dy, box.r + dx, box.t + dy};
                if (crowd.nanEvery > 0 && random() % static_cast<unsigned>(crowd.nanEvery) == 0) box.b = std::nan("");
            }
            // Some change their masks, or go into the native space or out of it.
            for (int k = 0; k < 8 && sweep.size() > 0; ++k) {
                const auto slot = static_cast<uint32_t>(random() % sweep.size());
                const auto [category, pairing] = masksOf(drawKind());
                sweep.setKind(slot, category, pairing, random() % 4 == 0);
            }
            for (int k = 0; k < 5 && sweep.size() > 0; ++k) {
                const auto slot = static_cast<uint32_t>(random() % sweep.size());
                PhysicsShape* last = sweep.at(static_cast<uint32_t>(sweep.size() - 1)).shape;
                PhysicsShape* moved = sweep.remove(slot);
                if (slot < sweep.size()) {
                    EXPECT_EQ(moved, last);
                    EXPECT_EQ(sweep.at(slot).shape, last);
                } else {
                    EXPECT_EQ(moved, nullptr);
                }
            }
            for (int k = 0; k < 5; ++k) join();
            // Edges that only touch count.
            if (sweep.size() >= 2) {
                const ContactSweep::Box& a = sweep.box(0);
                sweep.box(1) = {a.r, a.t, a.r + 5.0, a.t + 5.0};
            }
            const Pairs expected = everyPair(entriesOf(sweep));
            const Pairs found = swept(sweep, 2 * crowd.kinds <= static_cast<int>(ContactSweep::kMaxKinds));
            EXPECT_EQ(found, expected) << "round " << round;
        }
    }
}

// The pairs come kind by kind, and within two kinds the entry whose bottom is lower first.
TEST(ContactSweepTest, HandsTheLowerEntryOfAPairFirst) {
    ContactSweep sweep;
    int groups[3];
    sweep.add({{0, 50, 10, 60}, 1, 2, &groups[0], shapeNo(0), false});
    sweep.add({{0, 40, 10, 55}, 2, 1, &groups[1], shapeNo(1), false});
    sweep.add({{5, 58, 15, 70}, 2, 1, &groups[2], shapeNo(2), false});
    std::vector<std::pair<PhysicsShape*, PhysicsShape*>> pairs;
    sweep.sweep([&pairs](PhysicsShape* a, PhysicsShape* b) { pairs.emplace_back(a, b); });
    const std::vector<std::pair<PhysicsShape*, PhysicsShape*>> expected{{shapeNo(1), shapeNo(0)},
                                                                         {shapeNo(0), shapeNo(2)}};
    EXPECT_EQ(pairs, expected);
}
