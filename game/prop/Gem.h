// The score gems: no body, collected by distance. A gem bursts out of its drop point, falls off
// the bottom of the screen, homes on a living fighter that comes within 150 points and is
// collected within 50, paying its score row to the run record (or, in the treasure stage, to the
// treasure score).
//
// Timing: the burst lasts 0.4 x the time factor; the fall to below the screen lasts
// time factor x ((y + h) / 300) x 0.7 from height y, h the sprite's height. Homing re-aims a
// move at 1100 points a second every 0.1 s and stops the burst, the fall and the spin.
#pragma once

#include "prop/Prop.h"

class DuoBaoLayer;
class GemFlight;
class FrameLoopAction;
class GemLooks;
class GemSpares;

namespace engine {
class ActionInterval;
class EaseIn;
class EaseOut;
class MoveBy;
class MoveTo;
}  // namespace engine

enum GemType : int {
    GEM_SMALL = 0,
    GEM_MIDDLE = 1,
    GEM_LARGE = 2,
};

class Gem : public Prop {
public:
    static constexpr float kCollectDistance = 50.f;
    static constexpr float kHomingSpeed = 1100.f;

    // A small, middle or large gem; null for any other type or a failed build. `looks`, when
    // given, supplies the kind's frames and animation, and `spares` a finished gem of the kind
    // to make again as a new one (a layer making many gems keeps both).
    static Gem* create(GemType type, float timeFactor, float force, GemLooks* looks = nullptr,
                       GemSpares* spares = nullptr);
    // The force for n gems dropped together: 1.0 up to 0, 1 + n/20 up to 5, 1.4 up to 10, 1.7.
    static float calcForce(int n);
    ~Gem() override;

    void adsorbUpdate(float dt) override;
    void useProp() override {}
    // On propNode, unclamped.
    void setPropPos(const engine::Vec2& p) override;
    engine::Vec2 getPropPos() const override;
    virtual bool init(float timeFactor, float force);
    using Prop::init;

    float getTimeFactor() const { return timeFactor; }
    float getForce() const { return force; }

protected:
    // propNode at a random turn, the additive sprite looping its six frames, then the burst. A
    // spare made again keeps its two nodes and is set as a new gem's are.
    bool buildGem(float timeFactorValue, float forceValue, GemType kind, const char* firstFrame,
                  const char* pattern);
    // Pays the score row and leaves the battle; in the treasure stage pays the treasure score.
    void collect(int scoreEntry);

private:
    template <class Kind>
    static Gem* make(float timeFactor, float force, GemLooks* looks);
    void doMove1();
    // The burst's eased move by `offset` over `seconds`.
    engine::ActionInterval* burstMove(float seconds, const engine::Vec2& offset);
    void move1Finish();
    // The fall from where propNode is now to below the screen.
    engine::ActionInterval* fallMove();
    // Whether the last life's flight runs no more and nothing but this gem holds it.
    bool flightIdle() const;
    void doMove2();
    void move2Finish();
    // Homing: a move to `target` lasting `seconds` in place of what propNode runs.
    void reaim(float seconds, const engine::Vec2& target);
    // Leaves the treasure layer for good, kept there as a spare.
    void leaveTreasure(DuoBaoLayer& treasure);

    float timeFactor = 1.f;
    float force = 1.f;
    GemType kind = GEM_SMALL;
    GemLooks* looks = nullptr;  // only while create() builds the gem
    engine::RefPtr<GemFlight> burst;  // the burst's flight action until it ends (run by propNode)
    engine::RefPtr<engine::MoveTo> homing;  // the last homing move
    // The actions of the last life (burst flight, frame loop, the two legs' moves), set up again
    // for a spare's next when nothing else holds them.
    engine::RefPtr<GemFlight> lastFlight;
    engine::RefPtr<FrameLoopAction> frames;
    engine::RefPtr<engine::MoveBy> burstBy;
    engine::RefPtr<engine::EaseOut> burstEase;
    engine::RefPtr<engine::MoveTo> fallTo;
    engine::RefPtr<engine::EaseIn> fallEase;
};

class GemSmall : public Gem {
public:
    using Gem::init;
    static constexpr int kScoreEntry = 7;
    bool init(float timeFactor, float force) override;
    void useProp() override { collect(kScoreEntry); }
};

class GemMiddle : public Gem {
public:
    using Gem::init;
    static constexpr int kScoreEntry = 8;
    bool init(float timeFactor, float force) override;
    void useProp() override { collect(kScoreEntry); }
};

class GemLarge : public Gem {
public:
    using Gem::init;
    static constexpr int kScoreEntry = 9;
    bool init(float timeFactor, float force) override;
    void useProp() override { collect(kScoreEntry); }
};
