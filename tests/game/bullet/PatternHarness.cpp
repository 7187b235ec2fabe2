/*
 * Sets the stage for pattern tests and holds their helpers. SetUp puts the real pattern catalogue
 * back and builds an owner with two bones at known points, a recording barrage and a plane at a
 * known place. A test then starts a step, which fires from those bones into the barrage, and
 * examines the recorded shots by angle or by volley.
 */
#include "game/bullet/PatternHarness.h"

#include <cmath>
#include <numbers>

namespace patterntest {

// Angle in the range 0 to 360, counter-clockwise from the right: atan2 gives -90 for (0, -100),
// which becomes 270.
float Shot::degrees() const {
    float d = std::atan2(velocity.y, velocity.x) * 180.f / std::numbers::pi_v<float>;
    return d < 0.f ? d + 360.f : d;
}

std::vector<Shot> StepRun::firstVolley() const {
    std::vector<Shot> out;
    // With no shots the loop body does not run, so front() is not reached on an empty list.
    for (const Shot& s : shots)
        if (s.tick == shots.front().tick) out.push_back(s);
    return out;
}

void BarragePatternTest::SetUp() {
    enemyfire::EnemyFireTest::SetUp();
    restorePatternCatalogue();
    UserInfo::getInstance()->setGameMode(0);
    UserInfo::getInstance()->curLevel = 0;
    owner = makeEnemy(kOwnerAt);
    engine::Armature* skeleton = engine::Armature::create("plane2");
    owner->setArmature(skeleton);  // adds it to the owner
    bones = {skeleton->getBoneDic()[0].second, skeleton->getBoneDic()[1].second};
    for (auto [bone, at] : {std::pair{bones[0], kBoneA}, std::pair{bones[1], kBoneB}}) {
        bone->getWorldInfo()->x = at.x;
        bone->getWorldInfo()->y = at.y;
    }
    barrage = RecordingBarrage::create();
    battle->addChild(barrage);
    plane = makePlane(0);
    setPlanePosition(kPlaneAt);
}

void BarragePatternTest::setPlanePosition(const engine::Vec2& at) {
    plane->setAbsoluteVec2(engine::Vec2::ZERO);
    // With the offset at zero, the position read is what the plane adds by itself. If that is (0,
    // 30), a target of (240, 100) needs an offset of (240, 70).
    plane->setAbsoluteVec2(at - plane->getPlanePosition(true));
}

std::vector<float> BarragePatternTest::scriptRandom(int count, uint32_t seed) {
    engine::Random& random = engine::Random::getInstance();
    random.seed(seed);
    std::vector<float> draws;
    for (int i = 0; i < count; ++i) draws.push_back(random.nextFloat01());
    // Seeding again rewinds the generator, so the code under test draws the values returned here,
    // provided nothing else draws first.
    random.seed(seed);
    return draws;
}

BarrageFire* BarragePatternTest::startStep(int pattern, Enemy* stepOwner) {
    barrragePositionAndType step;
    step.type = pattern;
    // The fire points are indexes into bones, so A is the bone at kBoneA and B the one at kBoneB.
    step.firePositionA = 0;
    step.firePositionB = 1;
    BarrageFire* player = BarrageFire::create(barrage, stepOwner != nullptr ? stepOwner : owner, step, bones, 0);
    barrage->addChild(player);
    return player;
}

}  // namespace patterntest
