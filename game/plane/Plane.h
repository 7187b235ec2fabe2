// The player's fighter. So far only what the hangar's previews need of it: the one published
// fighter, its place on a page, its weapon level (4 is the timed rage) and the fade that dims
// the previews of the view not shown. The battle's fighter grows from here.
//
// Ownership: each screen that shows a fighter builds one and publishes it with setCurInstance;
// only that instance clears the pointer again (on destruction).
#pragma once

#include "engine/2d/Node.h"

class Plane : public engine::Node {
public:
    static constexpr int kRageLevel = 4;

    ENGINE_CREATE_FUNC(Plane)
    ~Plane() override;
    // A fighter for the player data's current fighter, at weapon level 0.
    bool init() override;

    // The published fighter; asserts and answers null when none is.
    static Plane* getCurInstance();
    static void setCurInstance(Plane* plane);

    int getIntensifyCount() const { return intensifyCount; }
    // Weapon level (above 4 counts as 4, the rage) with the rage time and whether the fighter
    // and the wing planes show the rage movements.
    void setIntensifyCount(int level, float rageSeconds, bool animatePlane, bool animateWings);
    // Ends a rage at once (level 3).
    void removeBaozouRightNow();

    void setAbsoluteVec2(const engine::Vec2& offset) { absoluteOffset = offset; }
    void setPlanePosition(const engine::Vec2& p) { setPosition(p); }
    void setDefaultPlaneScale(bool inBattle);
    // Fades to full opacity (true) or to 100 of 255 (false) over 0.3 s.
    void doInfyAction(bool show);
    // Back to the plain flying movement after an upgrade.
    void doInfyOnblur() {}

private:
    engine::Vec2 absoluteOffset;
    int intensifyCount = 0;

    static inline Plane* s_userPlane = nullptr;
};
