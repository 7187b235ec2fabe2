/*
 * Keeps one lazily made set of (kind, name) pairs, whose insert result decides whether a missing
 * asset is logged or passed over as a repeat.
 */
#include "engine/base/MissingAssets.h"

#include <array>
#include <memory>

#include "engine/base/Log.h"

namespace engine {

namespace {

std::unique_ptr<MissingAssets>& instanceSlot() {
    static std::unique_ptr<MissingAssets> instance;
    return instance;
}

// By AssetKind, in declaration order.
constexpr std::array<const char*, 10> kKindNames = {"frame",   "atlas", "armature", "layout",   "widget",
                                                    "picture", "sound", "video",    "particle", "model"};
// Checks only the count, against MODEL as the last kind; a name out of order would still compile.
static_assert(kKindNames.size() == static_cast<size_t>(AssetKind::MODEL) + 1);

}  // namespace

MissingAssets* MissingAssets::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new MissingAssets());
    return slot.get();
}

// Pointers from getInstance() dangle after this; the next call makes an empty record, so old names
// log again.
void MissingAssets::destroyInstance() { instanceSlot().reset(); }

const char* MissingAssets::kindName(AssetKind kind) {
    const auto index = static_cast<size_t>(kind);
    return index < kKindNames.size() ? kKindNames[index] : "asset";
}

bool MissingAssets::report(AssetKind kind, std::string_view name) {
    if (!_reported.emplace(kind, std::string(name)).second) return false;
    // A string_view need not end in a null, so the precision bounds the read.
    log("missing asset: %s %.*s", kindName(kind), static_cast<int>(name.size()), name.data());
    return true;
}

bool MissingAssets::wasReported(AssetKind kind, std::string_view name) const {
    return _reported.count({kind, std::string(name)}) != 0;
}

bool reportMissingAsset(AssetKind kind, std::string_view name) {
    return MissingAssets::getInstance()->report(kind, name);
}

}  // namespace engine
