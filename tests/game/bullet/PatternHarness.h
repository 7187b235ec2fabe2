// Harness of the pattern-body tests: a barrage that records what its step players hand it, an
// owner enemy with fixed fire bones, a settable plane position and scripted random numbers
// (the draws a pattern will see, known before it runs). drive() plays one step tick by tick.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/Random.h"
#include "game/bullet/EnemyFireFixture.h"

namespace patterntest {

// One bullet handed to the barrage: the barrage tick it left on (from 1), its type, start and
// velocity (before the bullet speed factor).
struct Shot {
    int tick;
    int type;
    engine::Vec2 position;
    engine::Vec2 velocity;

    float degrees() const;
    float speed() const { return velocity.length(); }
};

class RecordingBarrage : public Barrage {
public:
    ENGINE_CREATE_FUNC(RecordingBarrage)
    void addSingleBulletWithType(int patternId, int type, const engine::Vec2& position,
                                 const engine::Vec2& velocity) override {
        launches.push_back({patternId, type, position, velocity});
    }
    struct Launch {
        int patternId;
        int type;
        engine::Vec2 position;
        engine::Vec2 velocity;
    };
    std::vector<Launch> launches;
};

// What one step did: its bullets and the tick it ended on (0: still running at the limit).
struct StepRun {
    std::vector<Shot> shots;
    int endTick = 0;

    // The bullets of the first tick that emitted any.
    std::vector<Shot> firstVolley() const;
};

// The scene every step starts in: the owner's position, its two bones and the plane.
inline constexpr engine::Vec2 kOwnerAt{200.f, 600.f};
inline constexpr engine::Vec2 kBoneA{10.f, -5.f};
inline constexpr engine::Vec2 kBoneB{-10.f, -5.f};
inline constexpr engine::Vec2 kPlaneAt{200.f, 300.f};

class BarragePatternTest : public enemyfire::EnemyFireTest {
protected:

    void SetUp() override;

    engine::Vec2 firePointA() const { return owner->getPosition() + kBoneA; }
    engine::Vec2 firePointB() const { return owner->getPosition() + kBoneB; }
    void setPlanePosition(const engine::Vec2& at);
    // Seeds the game's random stream and returns the first `count` numbers it will hand out.
    static std::vector<float> scriptRandom(int count, uint32_t seed = 7);

    // A new step player of the pattern on the recording barrage, fire bones A = 0 and B = 1,
    // owned by `stepOwner` (the fixture's owner when null).
    BarrageFire* startStep(int pattern, Enemy* stepOwner = nullptr);
    // Ticks a new step of the pattern until it ends or `limit` ticks have passed; `between`
    // runs after every tick (to move the owner or the plane).
    template <typename Between>
    StepRun drive(int pattern, int limit, Between between) {
        BarrageFire* player = startStep(pattern);
        StepRun run;
        for (int tick = 1; tick <= limit && !player->getIsFinished(); ++tick) {
            const size_t before = barrage->launches.size();
            player->fireBarrage();
            for (size_t i = before; i < barrage->launches.size(); ++i) {
                const auto& l = barrage->launches[i];
                run.shots.push_back({tick, l.type, l.position, l.velocity / player->getBulletSpeedFactor()});
            }
            if (player->getIsFinished()) run.endTick = tick;
            between(tick);
        }
        return run;
    }
    StepRun drive(int pattern, int limit = 1000) {
        return drive(pattern, limit, [](int) {});
    }

    Enemy* owner = nullptr;
    RecordingBarrage* barrage = nullptr;
    Plane* plane = nullptr;
    std::vector<engine::Bone*> bones;
};

}  // namespace patterntest
