/*
 * Checks particle systems built from property lists or in code: what is read from a list, how long
 * particles live and how a system ends. List tests write a file into the temporary search path and
 * create a system from its name. Burst tests predict the lives by drawing from the cosmetic random
 * stream with the same seed the system will use, then age that model beside the real system and
 * compare counts each frame. They therefore depend on draw order, slot order and float steps being
 * the same on both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A property list of <real> entries (and "maxParticles" as <integer>).
std::string particleList(const std::vector<std::pair<std::string, std::string>>& reals, int maxParticles) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    // Zero or less leaves the key out altogether, which is how a test makes a list that has no
    // maxParticles.
    if (maxParticles > 0)
        xml += "<key>maxParticles</key><integer>" + std::to_string(maxParticles) + "</integer>\n";
    // Values go in as the text given, with no escaping, so keys and values must not hold XML
    // markup characters.
    for (const auto& [key, value] : reals) xml += "<key>" + key + "</key><real>" + value + "</real>\n";
    // Each list names a texture, but most tests write no such file: a system must still be created
    // when its texture is missing.
    xml += "<key>textureFileName</key><string>spark.png</string>\n";
    return xml + "</dict></plist>\n";
}

// Gives each test a running scene and a temporary search path. addBurst() and ageByAFrame() belong
// together: the first fills a vector with the lives the system is going to draw, the second ages
// that vector frame by frame, and its result should equal the system's particle count after each
// step.
class ParticleSystemTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
        scene = Scene::create();
        runScene(scene);
    }
    // A burst of `count` particles, all emitted in the first frame (which also ends the
    // emission), in the scene; `lives` gets the lives it draws, from the cosmetic stream seeded
    // with `seed`.
    ParticleSystemQuad* addBurst(int count, float life, float lifeVar, uint32_t seed, std::vector<float>& lives) {
        // The stream is seeded twice with the same value: here for the prediction, and again below
        // so that the system meets the same numbers. Nothing else may draw from the cosmetic
        // stream between the second seeding and the burst's first frame, or the two sides drift
        // apart.
        Random::getCosmetic().seed(seed);
        lives.clear();
        // One draw is taken for each particle, in slot order, so the first draws of the system
        // must be its lives. A draw of 0.75 with life 0.5 and variance 0.45 gives 0.5 + 0.45 * 0.5
        // = 0.725 s. A negative result becomes 0, a life that is over after its first ageing.
        for (int i = 0; i < count; ++i)
            lives.push_back(std::max(0.f, life + lifeVar * (Random::getCosmetic().nextFloat01() * 2.f - 1.f)));
        Random::getCosmetic().seed(seed);
        ParticleSystemQuad* burst = ParticleSystemQuad::createWithTotalParticles(count);
        if (burst == nullptr) return nullptr;
        // At a million a second one frame of 1/60 s is owed over 16000 particles, far more than
        // the bursts used here, so the total is the limit and the first frame fills the system.
        burst->setEmissionRate(1e6f);
        // Shorter than one frame, so no later frame emits and replaces particles that have died.
        // The count can then only fall, which is what the model assumes.
        burst->setDuration(0.001f);
        burst->setLife(life);
        burst->setLifeVar(lifeVar);
        // The life values are set before the burst enters the running scene, because they are used
        // when the particles are emitted.
        scene->addChild(burst);
        return burst;
    }
    // Ages the lives (in the system's slot order) by a frame as a system does, one slot after
    // the other, a life that is over taking the last one's slot; how many are left.
    static int ageByAFrame(std::vector<float>& lives) {
        size_t i = 0;
        while (i < lives.size()) {
            // The frame time is subtracted step by step, not worked out as a number of frames, so
            // that rounding builds up as it does in the system. A life near a frame boundary could
            // otherwise end one frame early or late.
            lives[i] -= kFrameSeconds;
            if (lives[i] > 0.f) {
                ++i;
            } else {
                // The index stays put, so the life moved in is aged in this same frame. With lives
                // 0.01, 0.5, 0.02 and a frame of about 0.0167, slot 0 runs out, takes 0.02 and
                // ages it to about 0.0033, then 0.5 becomes about 0.483: two are left. When the
                // slot is itself the last one it is simply dropped.
                lives[i] = lives.back();
                lives.pop_back();
            }
        }
        return static_cast<int>(lives.size());
    }
    Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, AOneShotSystemRemovesItselfWhenItsLastParticleDies) {
    // 10 particles of 0.2 s at 50 a second for 0.5 s.
    tempDir().write(
        "particle/hit.plist",
        particleList({{"duration", "0.5"}, {"particleLifespan", "0.2"}, {"particleLifespanVariance", "0"}},
                     10));
    ParticleSystemQuad* system = ParticleSystemQuad::create("particle/hit.plist");
    ASSERT_NE(system, nullptr);
    // The list gives no rate, so it is derived as the total over the life: 10 / 0.2 = 50 a second.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 50.f);
    system->setAutoRemoveOnFinish(true);
    system->setPositionType(ParticleSystem::PositionType::GROUPED);
    scene->addChild(system);

    // 20 frames are about 0.33 s, past the first deaths at 0.2 s. Births and deaths then balance
    // at 50 * 0.2 = 10, and one particle of slack allows for where the frame boundaries fall.
    step(20);
    EXPECT_TRUE(system->isActive());
    EXPECT_GE(system->getParticleCount(), 9);
    EXPECT_LE(system->getParticleCount(), 10);

    step(12);  // 0.53 s: emission is over, the last particles live on
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParent(), scene);
    EXPECT_GT(system->getParticleCount(), 0);

    // The last particle was born by 0.5 s and lives 0.2 s: gone by 0.7 s (frame 42) plus a frame.
    step(9);  // frame 41
    EXPECT_EQ(system->getParent(), scene);
    // The scene may hold the last reference, so this one keeps the system alive to be examined
    // after it has removed itself.
    RefPtr<ParticleSystemQuad> watched(system);
    step(2);  // frame 43
    EXPECT_EQ(watched->getParent(), nullptr);
    EXPECT_FALSE(watched->isRunning());
}

TEST_F(ParticleSystemTest, APropertyListSetsWhatItListsAndDefaultsTheRest) {
    std::string xml = particleList({{"duration", "-1"},
                                    {"particleLifespan", "2"},
                                    {"angle", "90"},
                                    {"gravityx", "3"},
                                    {"gravityy", "-4"},
                                    {"startColorRed", "0.25"},
                                    {"finishParticleSize", "-1"},
                                    {"emitterType", "1"},
                                    {"positionType", "2"},
                                    {"blendFuncSource", "770"},
                                    {"blendFuncDestination", "1"}},
                                   100);
    tempDir().write("fx/glow.plist", xml);
    // Puts a file of the listed name next to the list, so that the lookup beside the list can
    // succeed.
    tempDir().write("fx/spark.png", "");
    ParticleSystemQuad* system = ParticleSystemQuad::create("fx/glow.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 100);
    EXPECT_FLOAT_EQ(system->getDuration(), ParticleSystem::DURATION_INFINITY);
    // Derived again: 100 particles over a life of 2 s.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 50.f);
    EXPECT_FLOAT_EQ(system->getAngle(), 90.f);
    EXPECT_EQ(system->getGravity(), Vec2(3.f, -4.f));
    EXPECT_FLOAT_EQ(system->getStartColor().r, 0.25f);
    // Listing one colour channel leaves the others at their default of 1, so red is 0.25 while
    // green stays full.
    EXPECT_FLOAT_EQ(system->getStartColor().g, 1.f);
    EXPECT_FLOAT_EQ(system->getEndSize(), ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    EXPECT_FLOAT_EQ(system->getSpeed(), 0.f);
    // The type numbers in the list select enum values: emitter type 1 is expected as RADIUS and
    // position type 2 as GROUPED. The gravity is kept even though the mode is RADIUS.
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::RADIUS);
    EXPECT_EQ(system->getPositionType(), ParticleSystem::PositionType::GROUPED);
    EXPECT_TRUE(system->isBlendAdditive());
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_NE(system->getTexture()->getPath().find("fx/spark.png"), std::string::npos)
        << "the texture is looked for beside the list first";
    EXPECT_EQ(system->getFileName(), "fx/glow.plist");
}

// Every number key the reader knows lands in its own field; a key that differs from a known one
// in a single character is not taken for it.
TEST_F(ParticleSystemTest, EachNumberKeyOfAListSetsItsOwnField) {
    using Field = float (*)(const ParticleParams&);
    // Pairs each key with a reader for the field it should fill. The lambdas capture nothing, so
    // they convert to plain function pointers. Some names differ on the two sides: maxRadius fills
    // startRadius and minRadius fills endRadius. A key newly known to the reader needs a row here
    // to be covered.
    const std::vector<std::pair<std::string, Field>> keys = {
        {"duration", [](const ParticleParams& p) { return p.duration; }},
        {"particleLifespan", [](const ParticleParams& p) { return p.life; }},
        {"particleLifespanVariance", [](const ParticleParams& p) { return p.lifeVar; }},
        {"angle", [](const ParticleParams& p) { return p.angle; }},
        {"angleVariance", [](const ParticleParams& p) { return p.angleVar; }},
        {"startParticleSize", [](const ParticleParams& p) { return p.startSize; }},
        {"startParticleSizeVariance", [](const ParticleParams& p) { return p.startSizeVar; }},
        {"finishParticleSize", [](const ParticleParams& p) { return p.endSize; }},
        {"finishParticleSizeVariance", [](const ParticleParams& p) { return p.endSizeVar; }},
        {"rotationStart", [](const ParticleParams& p) { return p.startSpin; }},
        {"rotationStartVariance", [](const ParticleParams& p) { return p.startSpinVar; }},
        {"rotationEnd", [](const ParticleParams& p) { return p.endSpin; }},
        {"rotationEndVariance", [](const ParticleParams& p) { return p.endSpinVar; }},
        {"sourcePositionx", [](const ParticleParams& p) { return p.sourcePosition.x; }},
        {"sourcePositiony", [](const ParticleParams& p) { return p.sourcePosition.y; }},
        {"sourcePositionVariancex", [](const ParticleParams& p) { return p.posVar.x; }},
        {"sourcePositionVariancey", [](const ParticleParams& p) { return p.posVar.y; }},
        {"startColorRed", [](const ParticleParams& p) { return p.startColor.r; }},
        {"startColorGreen", [](const ParticleParams& p) { return p.startColor.g; }},
        {"startColorBlue", [](const ParticleParams& p) { return p.startColor.b; }},
        {"startColorAlpha", [](const ParticleParams& p) { return p.startColor.a; }},
        {"startColorVarianceRed", [](const ParticleParams& p) { return p.startColorVar.r; }},
        {"startColorVarianceGreen", [](const ParticleParams& p) { return p.startColorVar.g; }},
        {"startColorVarianceBlue", [](const ParticleParams& p) { return p.startColorVar.b; }},
        {"startColorVarianceAlpha", [](const ParticleParams& p) { return p.startColorVar.a; }},
        {"finishColorRed", [](const ParticleParams& p) { return p.endColor.r; }},
        {"finishColorGreen", [](const ParticleParams& p) { return p.endColor.g; }},
        {"finishColorBlue", [](const ParticleParams& p) { return p.endColor.b; }},
        {"finishColorAlpha", [](const ParticleParams& p) { return p.endColor.a; }},
        {"finishColorVarianceRed", [](const ParticleParams& p) { return p.endColorVar.r; }},
        {"finishColorVarianceGreen", [](const ParticleParams& p) { return p.endColorVar.g; }},
        {"finishColorVarianceBlue", [](const ParticleParams& p) { return p.endColorVar.b; }},
        {"finishColorVarianceAlpha", [](const ParticleParams& p) { return p.endColorVar.a; }},
        {"gravityx", [](const ParticleParams& p) { return p.gravity.x; }},
        {"gravityy", [](const ParticleParams& p) { return p.gravity.y; }},
        {"speed", [](const ParticleParams& p) { return p.speed; }},
        {"speedVariance", [](const ParticleParams& p) { return p.speedVar; }},
        {"radialAcceleration", [](const ParticleParams& p) { return p.radialAccel; }},
        {"radialAccelVariance", [](const ParticleParams& p) { return p.radialAccelVar; }},
        {"tangentialAcceleration", [](const ParticleParams& p) { return p.tangentialAccel; }},
        {"tangentialAccelVariance", [](const ParticleParams& p) { return p.tangentialAccelVar; }},
        {"maxRadius", [](const ParticleParams& p) { return p.startRadius; }},
        {"maxRadiusVariance", [](const ParticleParams& p) { return p.startRadiusVar; }},
        {"minRadius", [](const ParticleParams& p) { return p.endRadius; }},
        {"minRadiusVariance", [](const ParticleParams& p) { return p.endRadiusVar; }},
        {"rotatePerSecond", [](const ParticleParams& p) { return p.rotatePerSecond; }},
        {"rotatePerSecondVariance", [](const ParticleParams& p) { return p.rotatePerSecondVar; }},
        {"emissionRate", [](const ParticleParams& p) { return p.emissionRate; }},
    };
    std::vector<std::pair<std::string, std::string>> given;
    // Each key gets its position plus one, so no two values are equal and a value landing in the
    // wrong field is noticed: duration gets 1, particleLifespan 2 and the last key, emissionRate,
    // 48. That last one also shows that a listed rate wins over the derived 8 / 2 = 4. Colours get
    // values above 1 and must be stored unclamped.
    for (size_t i = 0; i < keys.size(); ++i) given.emplace_back(keys[i].first, std::to_string(i + 1));
    tempDir().write("particle/all.plist", particleList(given, 8));
    ParticleSystemQuad* system = ParticleSystemQuad::create("particle/all.plist");
    ASSERT_NE(system, nullptr);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_FLOAT_EQ(keys[i].second(system->params()), static_cast<float>(i + 1)) << keys[i].first;

    // The misspelt keys carry 5, which none of the defaults checked below equals, so a loose match
    // would show. The one valid key, a life of 2 s, gives the derived rate its divisor: 8 / 2 = 4.
    tempDir().write("particle/near.plist",
                    particleList({{"angleVarianse", "5"}, {"gravityz", "5"}, {"startColorReb", "5"}, {"speef", "5"},
                                  {"emissionRafe", "5"}, {"particleLifespan", "2"}},
                                 8));
    ParticleSystemQuad* nearMisses = ParticleSystemQuad::create("particle/near.plist");
    ASSERT_NE(nearMisses, nullptr);
    const ParticleParams& read = nearMisses->params();
    EXPECT_FLOAT_EQ(read.angleVar, 0.f);
    EXPECT_FLOAT_EQ(read.gravity.y, 0.f);
    EXPECT_FLOAT_EQ(read.startColor.r, 1.f);
    EXPECT_FLOAT_EQ(read.speed, 0.f);
    EXPECT_FLOAT_EQ(read.emissionRate, 4.f) << "no rate given: the total over the life";
}

TEST_F(ParticleSystemTest, AListThatCannotBeLoadedGivesNull) {
    EXPECT_EQ(ParticleSystemQuad::create("particle/none.plist"), nullptr);
    EXPECT_EQ(assertFailureCount(), 0) << "a missing asset is not a fault";

    // The file is found and is well formed but has no particle total, since a total of 0 makes
    // particleList() omit the key. Unlike a missing file, this is reported.
    tempDir().write("particle/empty.plist", particleList({{"duration", "1"}}, 0));
    EXPECT_EQ(ParticleSystemQuad::create("particle/empty.plist"), nullptr);
    EXPECT_EQ(assertFailureCount(), 1) << "a list without maxParticles is";
    EXPECT_EQ(ParticleSystemQuad::createWithTotalParticles(0), nullptr);
}

// Systems made from one list share its parsed form until the file changes; a list damaged
// after it was read gives null (and is reported) on every try.
TEST_F(ParticleSystemTest, AListChangedOnDiskIsReadAnewAndADamagedOneIsReportedEachTime) {
    tempDir().write("particle/burst.plist", particleList({{"particleLifespan", "0.5"}}, 10));
    ParticleSystemQuad* first = ParticleSystemQuad::create("particle/burst.plist");
    ParticleSystemQuad* second = ParticleSystemQuad::create("particle/burst.plist");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The second system, which may come from the parsed form kept for the first, must have the
    // full set of values too.
    EXPECT_FLOAT_EQ(second->getLife(), 0.5f);
    EXPECT_EQ(second->getTotalParticles(), 10);

    tempDir().write("particle/burst.plist", particleList({{"particleLifespan", "0.25"}}, 40));
    ParticleSystemQuad* changed = ParticleSystemQuad::create("particle/burst.plist");
    ASSERT_NE(changed, nullptr);
    EXPECT_FLOAT_EQ(changed->getLife(), 0.25f);
    EXPECT_EQ(changed->getTotalParticles(), 40);
    // Re-reading the list must not reach into systems already made: the first one keeps its own
    // life of 0.5 s.
    EXPECT_FLOAT_EQ(first->getLife(), 0.5f);

    // Cut off in the middle of the dictionary, so parsing fails although the path was read without
    // trouble before.
    tempDir().write("particle/burst.plist", "<plist><dict><key>maxParticles</key>");
    EXPECT_EQ(ParticleSystemQuad::create("particle/burst.plist"), nullptr);
    const int reported = assertFailureCount();
    EXPECT_GT(reported, 0);
    EXPECT_EQ(ParticleSystemQuad::create("particle/burst.plist"), nullptr);
    // One try may report more than once, so the test compares totals and not a fixed number. Twice
    // the first total means that the second try reported just as much, and that the good reads
    // before had reported nothing.
    EXPECT_EQ(assertFailureCount(), 2 * reported);
}

TEST_F(ParticleSystemTest, ASystemBuiltInCodeRunsForeverAtItsCapAndDrainsWhenStopped) {
    ParticleSystemQuad* fire = ParticleSystemQuad::createWithTotalParticles(200);
    ASSERT_NE(fire, nullptr);
    EXPECT_FLOAT_EQ(fire->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_FALSE(fire->isAutoRemoveOnFinish());
    fire->setEmissionRate(666.f);
    fire->setLife(0.3f);
    fire->setLifeVar(0.2f);
    fire->setBlendAdditive(true);
    scene->addChild(fire);

    // Ten seconds are many lifetimes. The rate asks for about 666 * 0.3 = 200 live particles,
    // right at the total, so the count should hover near the cap and must not pass it.
    stepSeconds(10.f);
    EXPECT_TRUE(fire->isActive());
    EXPECT_GT(fire->getParticleCount(), 150);
    EXPECT_LE(fire->getParticleCount(), 200);

    fire->stopSystem();
    // The longest possible life is 0.3 + 0.2 = 0.5 s, so 0.6 s after emission stops every particle
    // has died.
    stepSeconds(0.6f);
    EXPECT_EQ(fire->getParticleCount(), 0);
    EXPECT_EQ(fire->getParent(), scene) << "no auto-removal unless asked";

    // The drained system is still in the scene, so a reset is enough to make it emit again; it
    // need not be added a second time.
    fire->resetSystem();
    step(10);
    EXPECT_TRUE(fire->isActive());
    EXPECT_GT(fire->getParticleCount(), 0);
}

// Each particle lives exactly its drawn life, counted in frames of float steps, whatever its
// slot: a burst of a count that is not a multiple of four, with lives spread wide.
TEST_F(ParticleSystemTest, EveryParticleOfABurstDiesInTheFrameItsOwnLifeRunsOut) {
    constexpr int kCount = 23;
    // Lives spread from 0.05 to 0.95 s, about 3 to 57 frames, so deaths are scattered over the run
    // and 70 frames outlast them all.
    constexpr float kLife = 0.5f, kLifeVar = 0.45f;
    constexpr uint32_t kSeed = 99;
    std::vector<float> lives;
    ParticleSystemQuad* burst = addBurst(kCount, kLife, kLifeVar, kSeed, lives);
    ASSERT_NE(burst, nullptr);
    for (int frame = 1; frame <= 70; ++frame) {
        step();
        // The model is aged inside the comparison, once for each step of the system. An extra
        // call, or a step without one, would put the two a frame apart for the rest of the run.
        ASSERT_EQ(burst->getParticleCount(), ageByAFrame(lives)) << "frame " << frame;
    }
    EXPECT_EQ(burst->getParticleCount(), 0);
}

// As above for systems large and small, and for systems whose total changes while their
// particles live: the lives kept are kept whole (shrinking systems have lives all alike, so
// that which particles go does not matter).
TEST_F(ParticleSystemTest, ABurstKeepsItsLivesWhateverItsSizeAndWhenItsTotalChanges) {
    constexpr float kLife = 0.5f, kSpreadLifeVar = 0.45f;
    constexpr uint32_t kSeed = 99;
    constexpr int kChangeFrame = 10;
    // The count is what the burst starts with, and the total is what it is given just before frame
    // 10; the first row sets the same total again. In the two shrinking rows a variance of 0 makes
    // all lives 0.5 s, so the particles die together and it does not matter which were kept.
    struct Case {
        const char* what;
        int count;
        int totalFromFrame10;
        float lifeVar;
    } cases[] = {
        {"large", 45, 45, kSpreadLifeVar},
        {"small grown large", 23, 45, kSpreadLifeVar},
        {"large grown larger", 45, 101, kSpreadLifeVar},
        {"large shrunk small", 45, 21, 0.f},
        {"large shrunk less large", 45, 37, 0.f},
    };
    for (const Case& c : cases) {
        std::vector<float> lives;
        ParticleSystemQuad* burst = addBurst(c.count, kLife, c.lifeVar, kSeed, lives);
        ASSERT_NE(burst, nullptr);
        for (int frame = 1; frame <= 70; ++frame) {
            if (frame == kChangeFrame) {
                burst->setTotalParticles(c.totalFromFrame10);
                std::erase_if(lives, [](float life) { return life <= 0.f; });
                // The smaller of the two sizes is taken, so a larger total adds no lives to the
                // model: emission is over and the new room stays empty. Resizing straight to 45
                // from 23 would pad the model with zero lives. Going from 45 to 21 keeps the first
                // 21.
                lives.resize(std::min(lives.size(), static_cast<size_t>(c.totalFromFrame10)));
            }
            step();
            ASSERT_EQ(burst->getParticleCount(), ageByAFrame(lives)) << c.what << ", frame " << frame;
        }
        EXPECT_EQ(burst->getParticleCount(), 0) << c.what;
        // The cases share one scene, so each burst leaves before the next is added.
        burst->removeFromParent();
    }
}

// A system that shrinks keeps the lives of its first slots, and a life that is over leaves its
// slot to the last one: after many deaths of lives spread wide, the lives kept are those the
// one-at-a-time order leaves there, for small systems and large.
TEST_F(ParticleSystemTest, AShrinkingSystemKeepsTheLivesItsFirstSlotsHold) {
    constexpr float kLife = 0.5f, kLifeVar = 0.45f;
    struct Case {
        // In order: particles at the start, the total after shrinking, the frame before which it
        // shrinks, and the seed. The first row starts 32 particles and cuts the total to 8 before
        // frame 30, when 29 frames, about 0.48 s, have passed and lives shorter than that have
        // already given up their slots.
        int count;
        int shrinkTo;
        int shrinkFrame;
        uint32_t seed;
    } cases[] = {{32, 8, 30, 7}, {29, 11, 24, 99}, {16, 5, 28, 3}, {60, 12, 30, 7}};
    for (const Case& c : cases) {
        std::vector<float> lives;
        ParticleSystemQuad* burst = addBurst(c.count, kLife, kLifeVar, c.seed, lives);
        ASSERT_NE(burst, nullptr);
        for (int frame = 1; frame <= 70; ++frame) {
            if (frame == c.shrinkFrame) {
                burst->setTotalParticles(c.shrinkTo);
                // Here the lives differ, so it matters which ones are cut. Resizing keeps the
                // first slots, and later counts agree only if the system kept the same lives in
                // the same slots after all the earlier moves.
                lives.resize(std::min(lives.size(), static_cast<size_t>(c.shrinkTo)));
            }
            step();
            ASSERT_EQ(burst->getParticleCount(), ageByAFrame(lives)) << c.count << " particles, frame " << frame;
        }
        burst->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, EmissionLeavesTheGamesRandomDrawsAlone) {
    // Takes eight draws from the game's random source. Each call moves that source on, so both
    // runs must seed it again to be comparable.
    auto gameDraws = [] {
        std::vector<float> out;
        for (int i = 0; i < 8; ++i) out.push_back(random01());
        return out;
    };
    Random::getInstance().seed(2024);
    // The baseline: what the game draws after this seed when no particles are about.
    const std::vector<float> quiet = gameDraws();

    Random::getInstance().seed(2024);
    // The system is created, added and stepped after the seeding, so a single draw it took from
    // the game's source would shift the sequence compared below.
    ParticleSystemQuad* sparks = ParticleSystemQuad::createWithTotalParticles(100);
    ASSERT_NE(sparks, nullptr);
    sparks->setEmissionRate(600.f);
    sparks->setLife(0.2f);
    sparks->setLifeVar(0.1f);  // every emission draws
    scene->addChild(sparks);
    step(30);
    // Guards the comparison: if nothing had been emitted, equal draws would prove nothing.
    ASSERT_GT(sparks->getParticleCount(), 0);
    EXPECT_EQ(gameDraws(), quiet);
}

}  // namespace
