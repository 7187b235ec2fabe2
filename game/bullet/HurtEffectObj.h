// The one holder of the animated hit sprites that whips hang on the enemies they touch: five
// built ahead, taken from the front of a free list and returned to its back. A hit sprite is
// on at most one enemy, where it is found by its name ("crazy"). The list keeps each free
// sprite alive while it hangs on no enemy.
#pragma once

#include "common/Singleton.h"
#include "engine/base/Ref.h"

namespace engine {
class Sprite;
}

class HurtEffectObj : public Singleton<HurtEffectObj> {
public:
    static constexpr int kPrebuiltSprites = 5;
    static constexpr const char* kSpriteName = "crazy";

    HurtEffectObj();
    // Stops the free sprites' cycles, which hold them through their action manager.
    ~HurtEffectObj() override;

    // The first free sprite, or a new one when none is free (it joins the list when returned).
    // Null only when the hit frames are not loaded.
    engine::Sprite* getSprite();
    // Detaches the sprite (without cleanup: it keeps cycling) and appends it to the free list.
    void releaseObj(engine::Sprite* sprite);
    // One hit sprite, cycling its four frames for ever.
    engine::Sprite* createSprite();

    size_t getFreeCount() const { return freeSprites.size(); }

private:
    engine::RefVector<engine::Sprite> freeSprites;
};
