// The pickups whose look is a frame-animated sprite: weapon upgrades, shield, molotov, slow
// motion, storm and strike charges, and the three bullet forms. Each builds its look in init()
// (Prop::buildSpriteLook) and acts on the fighter, the battle layer or the player record in
// useProp().
#pragma once

#include "prop/Prop.h"

// Prop type 1: one weapon level up (level 4 is a 5-second rage).
class WeaponUpgrades : public Prop {
public:
    ENGINE_CREATE_FUNC(WeaponUpgrades)
    bool init() override;
    void useProp() override;
};

// Prop type 2: straight to the 5-second rage.
class WeaponUpgradeMax : public Prop {
public:
    ENGINE_CREATE_FUNC(WeaponUpgradeMax)
    bool init() override;
    void useProp() override;
};

// Prop type 3: a shield for 3 seconds.
class Armor : public Prop {
public:
    ENGINE_CREATE_FUNC(Armor)
    bool init() override;
    void useProp() override;
};

// Prop type 5: a burning fireball that bounces round the screen.
class Molotov : public Prop {
public:
    ENGINE_CREATE_FUNC(Molotov)
    bool init() override;
    void useProp() override;
};

// No prop type: 5 seconds of slow motion.
class Slow : public Prop {
public:
    ENGINE_CREATE_FUNC(Slow)
    bool init() override;
    void useProp() override;
};

// No prop type: one more magnetic-storm charge.
class Storm : public Prop {
public:
    ENGINE_CREATE_FUNC(Storm)
    bool init() override;
    void useProp() override;
};

// No prop type: one more ultimate-strike charge.
class Seckill : public Prop {
public:
    ENGINE_CREATE_FUNC(Seckill)
    bool init() override;
    void useProp() override;
};

// No prop type: fire bullets for 5 seconds.
class FireBullet : public Prop {
public:
    ENGINE_CREATE_FUNC(FireBullet)
    bool init() override;
    void useProp() override;
};

// No prop type: ice bullets for 5 seconds.
class IceBullet : public Prop {
public:
    ENGINE_CREATE_FUNC(IceBullet)
    bool init() override;
    void useProp() override;
};

// No prop type: thunder bullets for 5 seconds.
class ThunderBullet : public Prop {
public:
    ENGINE_CREATE_FUNC(ThunderBullet)
    bool init() override;
    void useProp() override;
};
