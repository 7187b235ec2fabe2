#include "prop/GemSpares.h"

#include "prop/Gem.h"

GemSpares::GemSpares() = default;
GemSpares::~GemSpares() = default;

void GemSpares::keep(int kind, Gem* gem) {
    if (gem == nullptr || kind < 0 || kind >= kKinds) return;
    std::vector<engine::RefPtr<Gem>>& kept = spares[kind];
    if (kept.size() < kMaxPerKind) kept.emplace_back(gem);
}

Gem* GemSpares::take(int kind) {
    if (kind < 0 || kind >= kKinds || spares[kind].empty()) return nullptr;
    const engine::RefPtr<Gem> gem = std::move(spares[kind].back());
    spares[kind].pop_back();
    // The caller gets it as create() hands over a new gem: its one reference autoreleased.
    gem->retain();
    gem->autorelease();
    return gem.get();
}

size_t GemSpares::count(int kind) const { return kind >= 0 && kind < kKinds ? spares[kind].size() : 0; }
