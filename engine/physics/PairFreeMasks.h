// A set of shapes' category and contact masks, kept so that no two shapes of the set can pair: no
// member's category shares a bit with any member's mask. Counts per bit, so that members can
// leave in any order.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace engine {

class PairFreeMasks {
public:
    // True when a shape with these masks can join without pairing with a member.
    bool admits(uint32_t category, uint32_t mask) const {
        return (category & (_masks | mask)) == 0 && (mask & (_categories | category)) == 0;
    }
    void add(uint32_t category, uint32_t mask) { count(category, mask, 1); }
    void remove(uint32_t category, uint32_t mask) { count(category, mask, -1); }

private:
    void count(uint32_t category, uint32_t mask, int delta) {
        tally(_categoryCounts, _categories, category, delta);
        tally(_maskCounts, _masks, mask, delta);
    }
    static void tally(std::array<int, 32>& counts, uint32_t& present, uint32_t bits, int delta) {
        for (; bits != 0; bits &= bits - 1) {
            const int bit = std::countr_zero(bits);
            counts[bit] += delta;
            if (counts[bit] > 0)
                present |= 1u << bit;
            else
                present &= ~(1u << bit);
        }
    }

    std::array<int, 32> _categoryCounts{};
    std::array<int, 32> _maskCounts{};
    uint32_t _categories = 0;
    uint32_t _masks = 0;
};

}  // namespace engine
