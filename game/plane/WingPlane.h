// The player's pair of wing planes. So far only what the hangar's previews need of it: the one
// published pair, its place on a page, its shoot offsets, its movement and the fade that dims
// the previews of the view not shown. The battle's wing planes grow from here.
//
// Ownership: each screen that shows wing planes builds a pair and publishes it with
// setCurInstance; only that instance clears the pointer again (on destruction).
#pragma once

#include <string>

#include "engine/2d/Node.h"

class WingPlane : public engine::Node {
public:
    ENGINE_CREATE_FUNC(WingPlane)
    ~WingPlane() override;
    // A pair for the player data's current wing plane.
    bool init() override;

    // The published pair; null when none is.
    static WingPlane* getCurInstance();
    static void setCurInstance(WingPlane* wings);

    void setAbsoluteVec2(const engine::Vec2& offset) { absoluteOffset = offset; }
    void setWingPosition(const engine::Vec2& p) { setPosition(p); }
    void setDefaultWingScale(bool inBattle);
    void setLeftShootOffset(const engine::Vec2& offset) { leftShootOffset = offset; }
    void setRightShootOffset(const engine::Vec2& offset) { rightShootOffset = offset; }
    const engine::Vec2& getLeftShootOffset() const { return leftShootOffset; }
    const engine::Vec2& getRightShootOffset() const { return rightShootOffset; }

    // Plays the movement of both escorts ("normal" is the plain flight).
    void playWingAnimation(const std::string& name) { movement = name; }
    const std::string& getWingAnimation() const { return movement; }
    // Fades to full opacity (true) or to 100 of 255 (false) over 0.3 s.
    void doInfyAction(bool show);

private:
    engine::Vec2 absoluteOffset;
    engine::Vec2 leftShootOffset;
    engine::Vec2 rightShootOffset;
    std::string movement = "normal";

    static inline WingPlane* s_wingPlane = nullptr;
};
