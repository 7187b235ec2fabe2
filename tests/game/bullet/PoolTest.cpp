/*
 * Exercises the slot bookkeeping of Pool, the hue matrix and the shaders that ShaderManager lends
 * to nodes. The pool keeps objects in use at the front of its array and free ones behind them, so
 * the pool tests compare an object's stored id with its index after each growth or release. The
 * matrix tests check hueMatrix as plain arithmetic. The shader tests need an engine and a fresh
 * ShaderManager, and follow hue, white flag and opacity from the Shader into the uniforms of the
 * node it is bound to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "bullet/Pool.h"
#include "bullet/Shader.h"
#include "bullet/ShaderManager.h"
#include "engine/2d/Sprite.h"
#include "engine/media/GLProgram.h"
#include "engine/media/GLProgramState.h"
#include "support/EngineFixture.h"

namespace {

// Counts its pool calls and its destruction.
struct Counted : PoolObj {
    // The count is static, so it runs on from one test to the next. A test that reads it has to
    // set it to 0 first.
    static inline int destroyed = 0;
    int inits = 0;
    int releases = 0;
    ~Counted() override { ++destroyed; }
    void InitByPool() override { ++inits; }
    void ReleaseByPool() override { ++releases; }
};

// A reference-counted pooled object: the pool lets go of it rather than deleting it.
struct CountedRef : engine::Ref, PoolObj {
    static inline int destroyed = 0;
    ~CountedRef() override { ++destroyed; }
    void InitByPool() override {}
    void ReleaseByPool() override {}
};

// Every object in use sits at its own index, and the free ones are marked -1.
void expectInvariant(const Pool<Counted>& pool) {
    // The loop covers the whole capacity, free objects included. With 3 of 4 in use the ids must
    // read 0, 1, 2, -1.
    for (int i = 0; i < pool.getCapacity(); ++i)
        EXPECT_EQ(pool.getItem(i)->GetPoolID(), i < pool.getUsed() ? i : -1) << "index " << i;
}

TEST(PoolTest, GrowsByItsStepAndReleaseMovesTheLastObjectInUseIntoTheGap) {
    Pool<Counted> pool;
    // The first argument is the starting capacity, the second the number of objects added when the
    // pool is full. Init answers 1 on success and 0 on refusal.
    ASSERT_EQ(pool.Init(2, 2), 1);
    Counted* a = pool.NewObj();
    Counted* b = pool.NewObj();
    EXPECT_EQ(pool.getCapacity(), 2);
    // Both objects are taken, so this request grows the pool by its step, 2 + 2 = 4, and hands out
    // index 2.
    Counted* c = pool.NewObj();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(pool.getCapacity(), 4);
    EXPECT_EQ(c->GetPoolID(), 2);
    EXPECT_EQ(c->inits, 1);
    EXPECT_EQ(pool.getUsed(), 3);

    // The array goes from a, b, c, free to c, b, a, free. Swapping the last object in use into the
    // gap keeps the used ones contiguous without shifting the rest, but c's id changes from 2 to
    // 0, so an id must not be remembered across a release.
    pool.ReleaseObj(a);
    EXPECT_EQ(pool.getUsed(), 2);
    EXPECT_EQ(pool.getItem(0), c) << "the last object in use fills the gap";
    EXPECT_EQ(c->GetPoolID(), 0);
    EXPECT_EQ(pool.getItem(1), b);
    EXPECT_EQ(pool.getItem(2), a);
    EXPECT_EQ(a->GetPoolID(), -1);
    EXPECT_EQ(a->releases, 1);
    expectInvariant(pool);

    // The next request hands out the object just released.
    EXPECT_EQ(pool.NewObj(), a);
    EXPECT_EQ(a->GetPoolID(), 2);
    expectInvariant(pool);
}

TEST(PoolTest, ReleasingTwiceOrReleasingStrangersChangesNothing) {
    Pool<Counted> pool;
    pool.Init(3, 0);
    Counted* only = pool.NewObj();
    pool.ReleaseObj(only);
    EXPECT_EQ(pool.getUsed(), 0);
    EXPECT_EQ(only->GetPoolID(), -1);
    pool.ReleaseObj(only);
    EXPECT_EQ(only->releases, 1) << "a second release is ignored";

    Counted* inUse = pool.NewObj();
    Counted stranger;
    // The id alone would pass for a valid one, since index 0 is in use. The pool must see that the
    // object at that index is another one, or inUse would lose its place.
    stranger.SetPoolID(0);  // claims the slot of an object in use
    pool.ReleaseObj(&stranger);
    pool.ReleaseObj(nullptr);
    EXPECT_EQ(pool.getUsed(), 1);
    EXPECT_EQ(stranger.releases, 0);
    EXPECT_EQ(inUse->GetPoolID(), 0);
}

TEST(PoolTest, LimitsAndFailures) {
    Pool<Counted> empty;
    // A capacity of 0 is refused and leaves the pool uninitialised, which shows as a capacity of
    // -1 rather than 0.
    EXPECT_EQ(empty.Init(0, 2), 0);
    EXPECT_EQ(empty.NewObj(), nullptr) << "never initialised";
    EXPECT_EQ(empty.getCapacity(), -1);

    Pool<Counted> fixed;
    fixed.Init(1, -3);
    EXPECT_EQ(fixed.getGrowStep(), 0) << "a negative step means no growth";
    EXPECT_NE(fixed.NewObj(), nullptr);
    EXPECT_EQ(fixed.NewObj(), nullptr) << "full and not growing";
    // The capacity is 1 here, so asking for 1 again is no growth and is refused. Resize(3)
    // succeeds although the grow step is 0, because the step governs just the growth that NewObj
    // starts by itself.
    EXPECT_EQ(fixed.Resize(1), 0) << "pools never shrink or stay";
    EXPECT_EQ(fixed.Resize(3), 1);
    EXPECT_EQ(fixed.getCapacity(), 3);
    EXPECT_NE(fixed.NewObj(), nullptr);
}

TEST(PoolTest, TermDeletesPlainObjectsAndLetsGoOfReferenceCountedOnes) {
    Counted::destroyed = 0;
    {
        // The inner scope ends the pool's life before the count is read. Three objects were
        // requested but four are destroyed, because growth also built the one that was never
        // handed out.
        Pool<Counted> pool;
        pool.Init(2, 2);
        pool.NewObj();
        pool.NewObj();
        pool.NewObj();  // grows to 4
    }
    EXPECT_EQ(Counted::destroyed, 4);

    CountedRef::destroyed = 0;
    Pool<CountedRef> refs;
    refs.Init(2, 0);
    // The extra reference keeps this object alive through Term. Of the two pooled objects the
    // other dies at once, and this one dies at kept.reset(), which brings the count to 2.
    engine::RefPtr<CountedRef> kept(refs.NewObj());
    refs.Term();
    EXPECT_EQ(CountedRef::destroyed, 1) << "the one still referenced elsewhere survives";
    EXPECT_EQ(refs.getCapacity(), -1);
    EXPECT_EQ(refs.getUsed(), -1);
    kept.reset();
    EXPECT_EQ(CountedRef::destroyed, 2);
}

// --- colour matrix ---------------------------------------------------------------------------

using Rgb = std::array<float, 3>;

// Multiplies the colour as a row vector, so row i of the matrix tells where input channel i goes.
// Pure red therefore reads back row 0.
Rgb turn(const float m[3][3], const Rgb& c) {
    Rgb out{};
    for (int j = 0; j < 3; ++j) out[j] = c[0] * m[0][j] + c[1] * m[1][j] + c[2] * m[2][j];
    return out;
}

TEST(HueMatrixTest, ZeroIsIdentityAndAQuarterTurnMovesRedAsTheRotationAboutGrey) {
    float m[3][3];
    hueMatrix(m, 0.f);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_NEAR(m[y][x], x == y ? 1.f : 0.f, 1e-6f);

    // At a quarter turn the cosine is 0 and the sine 1, which leaves 1/3 for the part along the
    // grey axis and plus or minus 1/√3 for the rest. Red becomes about (0.333, 0.911, -0.244); the
    // negative channel is expected, as the matrix does not clamp.
    hueMatrix(m, std::numbers::pi_v<float> / 2.f);
    const Rgb red = turn(m, {1.f, 0.f, 0.f});
    const float third = 1.f / 3.f;
    const float root = 1.f / std::sqrt(3.f);
    EXPECT_NEAR(red[0], third, 1e-5f);
    EXPECT_NEAR(red[1], third + root, 1e-5f);
    EXPECT_NEAR(red[2], third - root, 1e-5f);
}

// Grey lies on the axis of the rotation, so no angle may move it, be it negative or close to a
// full turn.
TEST(HueMatrixTest, GreyStaysGreyAtEveryHue) {
    for (float hue : {0.3f, 1.f, 2.5f, -1.2f, 6.f}) {
        float m[3][3];
        hueMatrix(m, hue);
        const Rgb grey = turn(m, {0.5f, 0.5f, 0.5f});
        for (float channel : grey) EXPECT_NEAR(channel, 0.5f, 1e-5f) << "hue " << hue;
    }
}

// --- shader pool and uniforms ----------------------------------------------------------------------

class ShaderTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        // The manager is a singleton. Dropping it before and after each test lets the pool start
        // at its first capacity and keeps bound nodes from leaking into the next test.
        ShaderManager::destroyForTests();
    }
    void TearDown() override {
        ShaderManager::destroyForTests();
        testkit::EngineTest::TearDown();
    }
};

TEST_F(ShaderTest, TheEleventhShaderGrowsThePoolFromTenToTwelve) {
    ShaderManager* manager = ShaderManager::Ptr();
    EXPECT_EQ(manager->getPool().getCapacity(), 10);
    std::vector<Shader*> shaders;
    for (int i = 0; i < 11; ++i) shaders.push_back(manager->getShader(engine::Sprite::create()));
    EXPECT_EQ(manager->getPool().getCapacity(), 12);
    EXPECT_EQ(manager->getPool().getUsed(), 11);
    for (size_t i = 1; i < shaders.size(); ++i)
        EXPECT_NE(shaders[i]->getOwnProgram(), shaders[0]->getOwnProgram()) << "no two shaders share a program";
    // The shader is unbound from its node but stays in the pool, so the pointer can still be read
    // after the release.
    manager->releaseObj(shaders[3]);
    EXPECT_EQ(shaders[3]->getNode(), nullptr);
    EXPECT_EQ(manager->getPool().getUsed(), 10);
}

TEST_F(ShaderTest, FlashPutsTheOwnProgramWithItsUniformsOnTheNodeAndAnythingElseRestoresIt) {
    engine::RefPtr<engine::Sprite> node(engine::Sprite::create());
    node->setOpacity(128);
    engine::GLProgram* before = node->getGLProgram();
    Shader* shader = ShaderManager::Ptr()->getShader(node.get());
    EXPECT_EQ(node->getGLProgram(), before) << "a freshly bound node draws as before";

    shader->setHue(1.f);
    shader->setWhite(1);
    ASSERT_EQ(node->getGLProgram(), shader->getOwnProgram());
    engine::GLProgramState* state = node->getGLProgramState();
    ASSERT_NE(state->getInt(Shader::kUniformWhite), nullptr);
    EXPECT_EQ(*state->getInt(Shader::kUniformWhite), 1);
    ASSERT_NE(state->getFloat(Shader::kUniformAlpha), nullptr);
    EXPECT_FLOAT_EQ(*state->getFloat(Shader::kUniformAlpha), 128.f / 255.f);

    // The draw uploads the matrix of the current hue, premultiplied by the opacity.
    state->apply();
    const engine::UniformMat3* uploaded = state->getMat3(Shader::kUniformHue);
    ASSERT_NE(uploaded, nullptr);
    float expected[3][3];
    hueMatrix(expected, 1.f);
    premultiplyAlpha(expected, 128.f / 255.f);
    // The uniform is a flat array of nine, filled row by row: element 5 is row 1, column 2.
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ((*uploaded)[i], expected[i / 3][i % 3]) << "element " << i;

    shader->setWhite(2);
    EXPECT_EQ(node->getGLProgram(), before) << "any value but 1 puts the saved program back";
    shader->setWhite(1);
    shader->setWhite(0);
    EXPECT_EQ(node->getGLProgram(), before);
}

TEST_F(ShaderTest, EachNodeKeepsTheUniformsOfItsOwnShader) {
    engine::RefPtr<engine::Sprite> first(engine::Sprite::create());
    engine::RefPtr<engine::Sprite> second(engine::Sprite::create());
    Shader* a = ShaderManager::Ptr()->getShader(first.get());
    Shader* b = ShaderManager::Ptr()->getShader(second.get());
    // The two hues must stay apart although both nodes run the same kind of program. Hue 0 gives
    // the identity, so its first element is 1, while hue 2 must give another value.
    a->setHue(0.f);
    b->setHue(2.f);
    a->setWhite(1);
    b->setWhite(1);
    first->getGLProgramState()->apply();
    second->getGLProgramState()->apply();
    const engine::UniformMat3* identity = first->getGLProgramState()->getMat3(Shader::kUniformHue);
    const engine::UniformMat3* turned = second->getGLProgramState()->getMat3(Shader::kUniformHue);
    ASSERT_NE(identity, nullptr);
    ASSERT_NE(turned, nullptr);
    EXPECT_FLOAT_EQ((*identity)[0], 1.f);
    EXPECT_FLOAT_EQ((*turned)[0], b->getColorMatrix()[0][0]);
    EXPECT_NE((*turned)[0], 1.f);
    EXPECT_FLOAT_EQ(a->getHue(), 0.f);
    EXPECT_FLOAT_EQ(b->getHue(), 2.f);
}

}  // namespace
