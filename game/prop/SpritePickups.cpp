/*
 * Defines the look and the collection effect of the sprite-based pickups. A macro writes the
 * init() functions from a table of looks. Each useProp() first asks battleLayer() for its parent
 * and does nothing, not even remove the pickup, when that is not the battle layer. Otherwise it
 * applies its effect to the fighter, the battle or the player record and calls removeProp(this).
 * Whatever follows that call uses only locals, since the pickup may be gone by then.
 */
#include "prop/SpritePickups.h"

#include "common/AudioManager.h"
#include "common/SaturatingMath.h"
#include "common/TextHelpers.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/ui/Text.h"
#include "plane/Plane.h"
#include "prop/MolotovShow.h"
#include "scene/MainGameLayer.h"

namespace {

// The arguments of Prop::buildSpriteLook. `pattern` takes frame numbers from 1 to `frames`, and
// `delay` is the time of one frame; in the looks below the two multiply to a loop of one second (8
// x 0.125 or 9 x 1/9).
struct SpriteLook {
    const char* firstFrame;
    const char* pattern;
    int frames;
    float delay;
};

constexpr SpriteLook kWeaponUpgradesLook{"wuqiqianghua1.png", "wuqiqianghua%d.png", 8, 0.125f};
constexpr SpriteLook kWeaponUpgradeMaxLook{"wuqimax1.png", "wuqimax%d.png", 8, 0.125f};
constexpr SpriteLook kArmorLook{"hudun1.png", "hudun%d.png", 8, 0.125f};
constexpr SpriteLook kMolotovLook{"huojian1.png", "huojian%d.png", 8, 0.125f};
constexpr SpriteLook kSlowLook{"shijian1.png", "shijian%d.png", 8, 0.125f};
constexpr SpriteLook kStormLook{"kuangbao1.png", "kuangbao%d.png", 8, 0.125f};
constexpr SpriteLook kSeckillLook{"bisha1.png", "bisha%d.png", 8, 0.125f};
constexpr SpriteLook kFireBulletLook{"huo1.png", "huo%d.png", 9, 1.f / 9.f};
constexpr SpriteLook kIceBulletLook{"bing1.png", "bing%d.png", 9, 1.f / 9.f};
constexpr SpriteLook kThunderBulletLook{"dian1.png", "dian%d.png", 9, 1.f / 9.f};

constexpr float kRageSeconds = 5.f;
constexpr float kShieldSeconds = 3.f;
constexpr float kSlowSeconds = 5.f;
constexpr const char* kMolotovSound = "audio/eft_huoyandan.ogg";
constexpr const char* kSlowSound = "audio/eft_jiansu.ogg";

void playSound(const char* file) { AudioManager::getInstance()->playEffect(file, false, 1.f, 0.f, 1.f); }

// Raises the weapon level (to the rage at 4) and shows the rage or weapon-up icon.
void raiseWeapon(MainGameLayer* battle, int level) {
    // Used without a check, so callers must have tested Plane::hasCurInstance() first.
    Plane* plane = Plane::getCurInstance();
    plane->setIntensifyCount(level, kRageSeconds, true, true);
    // The icon follows the level the fighter reports after the change, not the level asked for.
    battle->addPorpUseEffect(plane->getIntensifyCount() >= Plane::kRageLevel ? PROP_USE_EFFECT_RAGE
                                                                             : PROP_USE_EFFECT_WEAPON);
}

void setBulletForm(BulletForm form) {
    // With no current fighter the form is dropped, yet the callers still remove the pickup.
    if (Plane::hasCurInstance()) Plane::getCurInstance()->setBulletForm(form);
}

// One more charge in the record, stored under `key` and shown on the HUD count.
void addCharge(int& count, const char* key, engine::ui::Text* shown) {
    // `count` refers to the field in the player record, so the record, the stored value and the
    // HUD text all get the same number. The charge is stored even when there is no text to update.
    count = saturatingSum(count, 1);
    UserInfo::getInstance()->setIntegerUserInfo(key, count);
    if (shown != nullptr) shown->setString(_IntToString(count));
}

}  // namespace

// Prop::init() has to come first, as it sets up the node that the look is added to. If it fails,
// the look is not built; if the first frame is missing, buildSpriteLook makes init() fail.
#define SPRITE_PICKUP_INIT(Kind, look) \
    bool Kind::init() { return Prop::init() && buildSpriteLook(look.firstFrame, look.pattern, look.frames, look.delay); }

SPRITE_PICKUP_INIT(WeaponUpgrades, kWeaponUpgradesLook)
SPRITE_PICKUP_INIT(WeaponUpgradeMax, kWeaponUpgradeMaxLook)
SPRITE_PICKUP_INIT(Armor, kArmorLook)
SPRITE_PICKUP_INIT(Molotov, kMolotovLook)
SPRITE_PICKUP_INIT(Slow, kSlowLook)
SPRITE_PICKUP_INIT(Storm, kStormLook)
SPRITE_PICKUP_INIT(Seckill, kSeckillLook)
SPRITE_PICKUP_INIT(FireBullet, kFireBulletLook)
SPRITE_PICKUP_INIT(IceBullet, kIceBulletLook)
SPRITE_PICKUP_INIT(ThunderBullet, kThunderBulletLook)

#undef SPRITE_PICKUP_INIT

void WeaponUpgrades::useProp() {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    // Asks for one level above the current one, so a fighter at level 3 reaches the rage level, 4.
    if (Plane::hasCurInstance()) raiseWeapon(battle, Plane::getCurInstance()->getIntensifyCount() + 1);
    battle->removeProp(this);
}

void WeaponUpgradeMax::useProp() {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    // Goes to the rage level whatever the current level is.
    if (Plane::hasCurInstance()) raiseWeapon(battle, Plane::kRageLevel);
    battle->removeProp(this);
}

void Armor::useProp() {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    if (Plane::hasCurInstance()) Plane::getCurInstance()->addFanghuzhao(kShieldSeconds);
    battle->removeProp(this);
    // Shown even when there was no fighter to receive the shield.
    battle->addPorpUseEffect(PROP_USE_EFFECT_SHIELD);
}

void Molotov::useProp() {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    // The position is read while the pickup still exists. The fireball becomes a child of the
    // battle layer, not of the pickup, so it outlives the removal below.
    if (MolotovShow* fire = MolotovShow::create(getPropPos())) battle->addChild(fire, MolotovShow::kZOrder);
    battle->removeProp(this);
    playSound(kMolotovSound);
}

void Slow::useProp() {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    playSound(kSlowSound);
    // Acts on the battle, so unlike the weapon and shield effects it needs no current fighter.
    battle->showSlow(kSlowSeconds);
    battle->removeProp(this);
}

void Storm::useProp() {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    UserInfo* user = UserInfo::getInstance();
    // Safe to follow with addCharge because `user` and `battle` were fetched beforehand and no
    // member is read after this.
    battle->removeProp(this);
    addCharge(user->cibaoNum, userkey::kCibaoNum, battle->getCibaoNumText());
}

void Seckill::useProp() {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    UserInfo* user = UserInfo::getInstance();
    battle->removeProp(this);
    // Same steps as the storm charge, with its own counter, key and HUD text.
    addCharge(user->bishaNum, userkey::kBishaNum, battle->getBishaNumText());
}

void FireBullet::useProp() {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    // The form is set before the removal, though it depends only on the fighter and not on this
    // pickup.
    setBulletForm(BULLET_FORM_FIRE);
    battle->removeProp(this);
}

void IceBullet::useProp() {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    setBulletForm(BULLET_FORM_ICE);
    battle->removeProp(this);
}

void ThunderBullet::useProp() {
    MainGameLayer* battle = battleLayer();
    if (battle == nullptr) return;
    setBulletForm(BULLET_FORM_THUNDER);
    battle->removeProp(this);
}
