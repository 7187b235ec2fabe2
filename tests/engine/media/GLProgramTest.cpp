/*
 * Checks shader programs, the uniform values kept for them and the two caches that share both. A
 * program is built from a vertex and a fragment text, gets its attribute slots and is then linked;
 * after that its uniform table can be read by name or location. A state is made from such a
 * program, stores values by uniform name and runs its callbacks on apply. The caches are
 * singletons, so the fixture empties them around each test.
 */
#include <gtest/gtest.h>

#include "engine/media/GLProgram.h"
#include "engine/media/GLProgramCache.h"
#include "engine/media/GLProgramState.h"
#include "engine/media/GLProgramStateCache.h"
#include "engine/media/GLUniformUpload.h"
#include "engine/media/ShaderSources.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A text made to try the uniform reader: a precision qualifier, a comment behind a declaration,
// two declarations that are commented out, and one line declaring a plain vec2 together with an
// array of four. u_white, u_pair and u_other are not used in main but are still expected in the
// uniform table, so the table follows what is declared and not what is used.
constexpr const char* kColourFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform mat3 u_hue;      // the hue turn
uniform float u_alpha;
uniform int u_white;
/* uniform float u_commented; */
// uniform float u_alsoCommented;
uniform sampler2D u_texture0;
uniform lowp vec2 u_pair, u_other[4];
void main() { gl_FragColor = vec4(u_hue * texture2D(u_texture0, v_texCoord).rgb, u_alpha); }
)";

class GLProgramTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // States are made from programs, so the state cache is emptied first, while the programs
        // its entries belong to are still cached. TearDown keeps the same order.
        GLProgramStateCache::destroyInstance();
        GLProgramCache::destroyInstance();
    }
    void TearDown() override {
        GLProgramStateCache::destroyInstance();
        GLProgramCache::destroyInstance();
        EngineTest::TearDown();
    }
    GLProgram* colourProgram() {
        GLProgram* p =
            GLProgram::createWithByteArrays(shaders::kPositionTextureColorNoMvpVert, kColourFragment);
        // Attribute slots must be bound before link(), because in OpenGL a binding takes effect at
        // the next link.
        p->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION);
        p->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD);
        EXPECT_TRUE(p->link());
        return p;
    }
};

TEST_F(GLProgramTest, AProgramKnowsTheUniformsItsTextsDeclare) {
    GLProgram* p = colourProgram();
    EXPECT_EQ(p->getAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD), 2);
    // colourProgram() binds position and texture coordinate but not colour, and an attribute
    // without a slot answers -1.
    EXPECT_EQ(p->getAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR), -1);

    struct Expect {
        const char* name;
        UniformType type;
        int size;
    };
    for (const Expect& e :
         {Expect{"u_hue", UniformType::MAT3, 1}, Expect{"u_alpha", UniformType::FLOAT, 1},
          Expect{"u_white", UniformType::INT, 1}, Expect{"u_texture0", UniformType::SAMPLER2D, 1},
          Expect{"u_pair", UniformType::VEC2, 1}, Expect{"u_other", UniformType::VEC2, 4}}) {
        const Uniform* u = p->getUniform(e.name);
        ASSERT_NE(u, nullptr) << e.name;
        EXPECT_EQ(u->type, e.type) << e.name;
        EXPECT_EQ(u->size, e.size) << e.name;
        EXPECT_EQ(p->getUniformLocation(e.name), u->location);
        EXPECT_EQ(p->getUniformByLocation(u->location), u);
    }
    EXPECT_EQ(p->getUniformLocation("u_commented"), -1);
    EXPECT_EQ(p->getUniformLocation("u_alsoCommented"), -1);
    // The six are u_hue, u_alpha, u_white, u_texture0, u_pair and u_other. An array counts once,
    // with its length in size, and the vertex text adds none.
    EXPECT_EQ(p->getUniforms().size(), 6u);
    EXPECT_EQ(GLProgram::createWithByteArrays("", kColourFragment), nullptr);
}

TEST_F(GLProgramTest, AStateStoresUniformValuesAndRunsItsCallbacksWhenApplied) {
    GLProgram* p = colourProgram();
    GLProgramState* state = GLProgramState::create(p);
    state->setUniformFloat("u_alpha", 128.f / 255.f);
    state->setUniformInt("u_white", 1);
    state->setUniformVec2("u_pair", Vec2(1.f, 2.f));
    state->setUniformFloat("u_missing", 3.f);  // not declared: ignored
    ASSERT_NE(state->getFloat("u_alpha"), nullptr);
    EXPECT_FLOAT_EQ(*state->getFloat("u_alpha"), 128.f / 255.f);
    EXPECT_EQ(*state->getInt("u_white"), 1);
    EXPECT_EQ(*state->getVec2("u_pair"), Vec2(1.f, 2.f));
    EXPECT_EQ(state->getInt("u_alpha"), nullptr) << "typed readers check the kind";
    EXPECT_EQ(state->getUniformValue("u_missing"), nullptr);
    EXPECT_EQ(state->getUniformValue("u_hue"), nullptr) << "declared but never set";

    // A draw-time callback uploads the current matrix.
    UniformMat3 matrix{1, 2, 3, 4, 5, 6, 7, 8, 9};
    int calls = 0;
    // Setting a callback only stores it; apply() runs it. The lambda holds matrix by reference, so
    // a change made between two applies is seen by the second. No setter stores u_hue here: the
    // value that getMat3 reads back afterwards comes from the glUniformMatrix3fv call inside the
    // callback.
    state->setUniformCallback("u_hue", [&](GLProgram* program, Uniform* uniform) {
        ++calls;
        EXPECT_EQ(program, p);
        glUniformMatrix3fv(uniform->location, 1, GL_FALSE, matrix.data());
    });
    EXPECT_TRUE(state->hasUniformCallback("u_hue"));
    EXPECT_EQ(calls, 0);
    state->apply();
    EXPECT_EQ(calls, 1);
    ASSERT_NE(state->getMat3("u_hue"), nullptr);
    EXPECT_EQ(*state->getMat3("u_hue"), matrix);
    matrix[0] = 0.5f;
    state->apply();
    EXPECT_FLOAT_EQ((*state->getMat3("u_hue"))[0], 0.5f) << "each draw takes the value of its time";
    EXPECT_EQ(state->getApplyCount(), 2);
}

TEST_F(GLProgramTest, AProgramGivesBackItsSharedStateAndCreateMakesANewOne) {
    GLProgram* p = colourProgram();
    GLProgramState* shared = GLProgramState::getOrCreateWithGLProgram(p);
    shared->setUniformInt("u_white", 1);
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(p), shared);
    EXPECT_EQ(*GLProgramState::getOrCreateWithGLProgram(p)->getInt("u_white"), 1);
    GLProgramState* own = GLProgramState::create(p);
    EXPECT_NE(own, shared);
    // The value set on the shared state must not show in a state made by create(), or one user's
    // settings would leak into another's drawing.
    EXPECT_EQ(own->getInt("u_white"), nullptr);
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(nullptr), nullptr);
}

TEST_F(GLProgramTest, TheCacheHoldsTheStandardProgramsAndTheGamesOwn) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    for (const char* name : {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR,
                             GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP}) {
        GLProgram* standard = cache->getGLProgram(name);
        ASSERT_NE(standard, nullptr) << name;
        EXPECT_TRUE(standard->isLinked());
        EXPECT_GE(standard->getUniformLocation(GLProgram::UNIFORM_NAME_SAMPLER0), 0);
        EXPECT_EQ(standard->getAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION),
                  GLProgram::VERTEX_ATTRIB_POSITION);
    }
    EXPECT_NE(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR),
              nullptr);
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgramName("nothing"), nullptr);

    GLProgram* mine = colourProgram();
    cache->addGLProgram(mine, "colour");
    EXPECT_EQ(cache->getGLProgram("colour"), mine);
    // Storing null under a taken name makes later lookups give null; the earlier program does not
    // stay behind.
    cache->addGLProgram(nullptr, "colour");
    EXPECT_EQ(cache->getGLProgram("colour"), nullptr);
}

}  // namespace
