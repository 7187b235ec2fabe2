/*
 * Exercises four kinds of scene node without looking at drawn pixels: a fading streak, a clipping
 * node with a stencil, a recorder of drawn shapes and a 3D model node. The fixture runs a fresh
 * scene, and the streak and clipping tests add their node to it and step frames, since ageing and
 * scheduled callbacks need a running scene. The other two tests only set values and read them
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/DrawNode.h"
#include "engine/media/MotionStreak.h"
#include "engine/media/Sprite3D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class MediaNodesTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
    }
    Scene* scene = nullptr;
};

TEST_F(MediaNodesTest, AMotionStreakTrailsItsPositionAndFades) {
    MotionStreak* streak = MotionStreak::create(0.5f, 1.f, 20.f, Color3B::WHITE, nullptr);
    ASSERT_NE(streak, nullptr);
    scene->addChild(streak);
    step(5);
    EXPECT_EQ(streak->getPointCount(), 0) << "no point before a position is set";

    // The node moves 2 units a frame, more than the minimum segment of 1, so each frame may add a
    // point. The last position is 2 * 60 = 120.
    for (int i = 1; i <= 60; ++i) {
        streak->setPosition(0.f, 2.f * static_cast<float>(i));
        step(1);
    }
    // Points live 0.5 s: about 30 of them, the newest at the head.
    EXPECT_GE(streak->getPointCount(), 29);
    EXPECT_LE(streak->getPointCount(),
              static_cast<int>(0.5f * MotionStreak::kPointsPerSecond) + MotionStreak::kExtraPoints);
    EXPECT_EQ(streak->getPoints().back(), Vec2(0.f, 120.f));

    // Closer than the minimum segment: no new point; the old ones fade away.
    streak->setPosition(0.f, 120.5f);
    // 40 frames are about 0.67 s, longer than the 0.5 s a point lives. The move from 120 to 120.5
    // is only half the minimum segment, so no point is added, yet the count stops at 1 and not 0:
    // the head point stays while the others fade.
    step(40);
    EXPECT_EQ(streak->getPointCount(), 1);
    streak->reset();
    EXPECT_EQ(streak->getPointCount(), 0);
    EXPECT_EQ(MotionStreak::create(-1.f, 1.f, 1.f, Color3B::WHITE, nullptr), nullptr);
}

TEST_F(MediaNodesTest, AClippingNodesStencilEntersAndLeavesWithIt) {
    RefPtr<Node> first(Node::create());  // kept to look at after it is replaced
    ClippingNode* clip = ClippingNode::create(first.get());
    clip->setInverted(true);
    clip->setAlphaThreshold(2.f);
    EXPECT_TRUE(clip->isInverted());
    // The threshold is held to at most 1, so the 2 given above is cut down.
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1.f);
    EXPECT_FALSE(first->isRunning());

    scene->addChild(clip);
    EXPECT_TRUE(first->isRunning());
    int ticks = 0;
    first->schedule([&](float) { ++ticks; }, "tick");
    step(3);
    EXPECT_EQ(ticks, 3);

    DrawNode* holes = DrawNode::create();
    // The clipping node is running, so the swap has to stop the old stencil and start the new one
    // at once. Without the RefPtr above, the old node might not survive to be examined.
    clip->setStencil(holes);
    EXPECT_EQ(clip->getStencil(), holes);
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(holes->isRunning());
    step(3);
    EXPECT_EQ(ticks, 3) << "the replaced stencil is cleaned up";

    clip->removeFromParent();
    EXPECT_FALSE(holes->isRunning());
}

TEST_F(MediaNodesTest, ADrawNodeKeepsItsPrimitivesUntilCleared) {
    DrawNode* draw = DrawNode::create();
    constexpr int kSides = 200;
    constexpr float kRadius = 44.f;
    std::vector<Vec2> circle;
    for (int i = 0; i < kSides; ++i) {
        float a = 2.f * kPi * static_cast<float>(i) / kSides;
        circle.push_back({kRadius * std::cos(a), kRadius * std::sin(a)});
    }
    const Color4F red{1.f, 0.f, 0.f, 1.f};
    draw->drawPolygon(circle.data(), kSides, red, 0.f, red);
    draw->drawSolidPoly(circle.data(), 3, red);
    draw->drawDot({1.f, 2.f}, 3.f, red);
    draw->drawSegment({0.f, 0.f}, {5.f, 5.f}, 1.f, red);
    draw->drawPolygon(nullptr, 4, red, 0.f, red);

    const auto& p = draw->getPrimitives();
    // Five draw calls leave four primitives, because the polygon with a null point array is
    // dropped. The others keep their call order, which the indexes below rely on.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].kind, DrawNode::Kind::POLYGON);
    EXPECT_EQ(p[0].points.size(), static_cast<size_t>(kSides));
    EXPECT_FLOAT_EQ(p[0].fillColor.g, 0.f);
    EXPECT_EQ(p[1].points.size(), 3u);
    EXPECT_EQ(p[2].kind, DrawNode::Kind::DOT);
    EXPECT_FLOAT_EQ(p[2].radius, 3.f);
    EXPECT_EQ(p[3].points.back(), Vec2(5.f, 5.f));
    draw->clear();
    EXPECT_TRUE(draw->getPrimitives().empty());
}

TEST_F(MediaNodesTest, ASprite3DKeepsItsModelPlaceTurnScaleAndBlend) {
    Sprite3D* model = Sprite3D::create("3dmodel/unlisted.c3b");
    ASSERT_NE(model, nullptr) << "a missing model still makes a node";
    EXPECT_FALSE(model->isModelFound());
    EXPECT_EQ(model->getModelFile(), "3dmodel/unlisted.c3b");
    model->setScale(2.f);
    model->setPosition3D({150.f, 1604.f, -5.f});
    model->setRotation3D({60.f, 150.f, 100.f});
    model->setBlendFunc(BlendFunc::ADDITIVE);
    // The 3D setter also feeds the 2D position with x and y, and the single scale factor reaches
    // the z axis as well, so code that treats the model as a plain node sees matching values.
    EXPECT_EQ(model->getPosition(), Vec2(150.f, 1604.f));
    EXPECT_EQ(model->getPosition3D(), Vec3(150.f, 1604.f, -5.f));
    EXPECT_EQ(model->getRotation3D(), Vec3(60.f, 150.f, 100.f));
    EXPECT_FLOAT_EQ(model->getScaleZ(), 2.f);
    EXPECT_EQ(model->getBlendFunc(), BlendFunc::ADDITIVE);
    EXPECT_EQ(Sprite3D::create(""), nullptr);
}

}  // namespace
