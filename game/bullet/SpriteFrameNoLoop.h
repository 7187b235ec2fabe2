// A one-shot sprite effect chosen by its frame type: a frame animation (hit sparks, the
// disappear effect) or a skeletal enemy explosion. After an optional delay it plays once, then
// calls its finish callback (a pool takes it back) or, without one, removes itself. Explosions
// always remove themselves.
#pragma once

#include <functional>
#include <string>

#include "engine/2d/Sprite.h"
#include "engine/action/Animation.h"

namespace engine {
class Action;
class Armature;
enum class MovementEventType : int;
}  // namespace engine

enum SpriteFrameType : int {
    SPRITE_FRAME_SPARK_1 = 0,  // hit sparks 0-6 follow the firing weapon (part p gives p - 1)
    SPRITE_FRAME_SPARK_2 = 1,
    SPRITE_FRAME_SPARK_3 = 2,
    SPRITE_FRAME_SPARK_4 = 3,
    SPRITE_FRAME_SPARK_5 = 4,
    SPRITE_FRAME_SPARK_6 = 5,
    SPRITE_FRAME_SPARK_7 = 6,
    SPRITE_FRAME_BOMB_SMALL_1 = 7,  // "dijibaozha" / "bomb_xiao"
    SPRITE_FRAME_BOMB_SMALL_2 = 8,
    SPRITE_FRAME_BOMB_MEDIUM_1 = 9,  // "dijibaozha" / "bomb_zhong"
    SPRITE_FRAME_BOMB_MEDIUM_2 = 10,
    SPRITE_FRAME_DISAPEAR = 11,  // an enemy bullet handed back on screen
};

class SpriteFrameNoLoop : public engine::Sprite {
public:
    using FinishCallback = std::function<void(engine::Node*)>;

    // Null when the sprite cannot be initialised.
    static SpriteFrameNoLoop* create(SpriteFrameType type, bool reuse, float delay);
    // `reuse` skips the sprite's own initialisation (a pooled node). Clears the finish callback
    // and starts the delay; the effect starts after it.
    virtual bool init(SpriteFrameType type, bool reuse, float delay);
    virtual SpriteFrameType getFrameType() const { return frameType; }
    virtual void setFrameType(SpriteFrameType type) { frameType = type; }
    using engine::Sprite::init;

    // Call after create or init, which clear it.
    void setFinishCallback(const FinishCallback& callback) { finishCallback = callback; }
    void doInit();
    void aniEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

private:
    SpriteFrameNoLoop() = default;
    void finish();

    SpriteFrameType frameType = SPRITE_FRAME_SPARK_1;
    FinishCallback finishCallback;
    engine::Action* animation = nullptr;
    // The frames of the last frame animation played, kept for the next play of the same type
    // (pools hand an effect back for its own type): made only once every frame was found.
    engine::RefPtr<engine::Animation> frames;
    SpriteFrameType framesType = SPRITE_FRAME_SPARK_1;
};
