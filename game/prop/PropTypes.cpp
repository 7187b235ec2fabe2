/*
 * Turns a prop type number into a new pickup through a table of factory functions.
 */
#include "prop/PropTypes.h"

#include <array>

#include "prop/LayoutPickups.h"
#include "prop/SpritePickups.h"

namespace {

using Factory = Prop* (*)();

// A pointer to a function returning Kind* does not convert to Factory, so this wrapper gives each
// create() the common Prop* signature.
template <class Kind>
Prop* make() {
    return Kind::create();
}

// Index = prop type - 1; types 4, 6 and 7 make nothing.
constexpr std::array<Factory, 11> kFactories = {
    make<WeaponUpgrades>, make<WeaponUpgradeMax>, make<Armor>,          nullptr,
    make<Molotov>,        nullptr,                nullptr,              make<SpaceBreak>,
    make<BlastBoob>,      make<EngineFountain>,   make<EngineFountain>,
};

}  // namespace

Prop* createPropOfType(int propType) {
    if (propType < 1 || propType > static_cast<int>(kFactories.size())) return nullptr;
    // Type 5 reads index 4, the molotov; type 4 reads index 3, a null entry.
    const Factory factory = kFactories[static_cast<size_t>(propType - 1)];
    return factory != nullptr ? factory() : nullptr;
}
