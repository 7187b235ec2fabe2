// An electric wall of the treasure stage: a lightning beam across the whole screen between two
// emitters, all three deadly to the plane. It animates on its own clock, so the stage can freeze
// it, and it can be broken (emitters out, beam faded) and made whole again.
#pragma once

#include "common/OwnClock.h"
#include "engine/2d/Node.h"

namespace engine {
class Sprite;
}

class DuoBaoLaser : public engine::Node {
public:
    enum TYPE { HORIZONTAL = 0, VERTICAL = 1 };

    // Action tags on the wall: the stage script's moves and the break sequence.
    static constexpr int kScriptMoveTag = 99;
    static constexpr int kBreakTag = 198;
    // Physics masks of every part: an electric wall, touching nothing, reporting the plane.
    static constexpr int kCategory = 64;
    static constexpr int kCollision = 0;
    static constexpr int kContactTest = 1;

    static DuoBaoLaser* create(TYPE type);
    virtual bool init(TYPE type);
    using engine::Node::init;

    // 0 freezes the wall (flicker, shake, a pending break, a move in progress); 1 lets it run.
    void setNodeSchedulerTimeScale(float scale);
    // Breaks the first end after `firstTime` seconds and the second after `secondTime`, both
    // counted from now.
    void showBrokenEffect(float firstTime, float secondTime);
    // Stops a running break and shows every part again.
    void resetBroken();

    void initHorizontal();
    void initVertical();

    TYPE getType() const { return type; }
    engine::Sprite* getLineSprite() const { return lineSprite; }
    engine::Sprite* getEmitter1() const { return emitter1; }
    engine::Sprite* getEmitter2() const { return emitter2; }
    engine::Sprite* getGlow1() const { return glow1; }
    engine::Sprite* getGlow2() const { return glow2; }

private:
    // The beam at (0, 0) with its flicker; `bodyHeightFactor` is 1 across, 2 top to bottom.
    void addLine(float bodyHeightFactor);
    // Builds the two emitters and their glows; `e1`/`e2` positions and rotations by type.
    void addEnds(const engine::Vec2& end1, float rotation1, const engine::Vec2& end2, float rotation2,
                 bool hasRotation2, const engine::Vec2& glowStep);
    void breakEnd(engine::Sprite* emitter, engine::Sprite* glow);

    TYPE type = HORIZONTAL;
    OwnClock clock;
    // Children of the wall.
    engine::Sprite* lineSprite = nullptr;
    engine::Sprite* emitter1 = nullptr;
    engine::Sprite* emitter2 = nullptr;
    engine::Sprite* glow1 = nullptr;
    engine::Sprite* glow2 = nullptr;
};
