/*
 * Maps pattern ids to bodies in one function-local table. The first access of any kind fills it
 * from the catalogue files, so a body installed before the first lookup is not overwritten by a
 * later fill; only a restore rebuilds the table.
 */
#include "bullet/BarragePatterns.h"

#include <array>
#include <cstddef>

#include "bullet/BarragePatternKit.h"

namespace {

using Table = std::array<PatternBody, kPatternCount>;

// Clearing first lets a restore also drop bodies installed on ids that have no catalogue entry. If
// two entries shared an id, the later one would win.
void installCatalogue(Table& table) {
    table.fill(nullptr);
    for (auto files : {patternkit::patterns0To38(), patternkit::patterns39To73(), patternkit::patterns74To100(),
                       patternkit::patterns101To150(), patternkit::patterns151To195(),
                       patternkit::patterns196To227()})
        for (const patternkit::PatternEntry& entry : files)
            if (entry.id >= 0 && entry.id < kPatternCount) table[static_cast<std::size_t>(entry.id)] = entry.body;
}

Table& bodies() {
    static Table table = [] {
        Table t{};
        installCatalogue(t);
        return t;
    }();
    return table;
}

}  // namespace

PatternBody getPatternBody(int patternId) {
    if (patternId < 0 || patternId >= kPatternCount) return nullptr;
    return bodies()[static_cast<std::size_t>(patternId)];
}

PatternBody setPatternBody(int patternId, PatternBody body) {
    if (patternId < 0 || patternId >= kPatternCount) return nullptr;
    PatternBody previous = bodies()[static_cast<std::size_t>(patternId)];
    bodies()[static_cast<std::size_t>(patternId)] = body;
    return previous;
}

void restorePatternCatalogue() { installCatalogue(bodies()); }
