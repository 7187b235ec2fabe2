/*
 * Checks how RenderTexture saves its picture and what it counts as drawn. The save tests read the
 * written file back, as raw bytes or through Texture2D, so the result on disk is judged as well as
 * the returned flag. Callbacks and refusals are checked after a frame step, because the save
 * callback arrives later than the call that asked for it. The last test draws a small scene
 * between begin and end and compares the node counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/2d/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/media/RenderTexture.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores integers with the highest byte first. Widening each byte to uint32_t before the shift
// keeps the top byte out of the sign bit of an int. Bytes 00 00 01 e0 give 256 + 224 = 480.
uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

class RenderTextureTest : public testkit::EngineTest {};

TEST_F(RenderTextureTest, SavesAPngWithTheTexturesSizeAndCallsBackAfterwards) {
    RefPtr<RenderTexture> rt(RenderTexture::create(480, 854));
    ASSERT_TRUE(rt);
    rt->beginWithClear(1.f, 1.f, 1.f, 1.f);
    rt->end();
    std::string saved;
    ASSERT_TRUE(rt->saveToFile("shots/snap.png", ImageFormat::PNG, true,
                               [&](RenderTexture* from, const std::string& path) {
                                   EXPECT_EQ(from, rt.get());
                                   saved = path;
                               }));
    EXPECT_TRUE(saved.empty()) << "the callback comes later";
    step(1);
    EXPECT_EQ(saved, writablePath() + "shots/snap.png");

    std::vector<uint8_t> png = readAll(saved);
    // 33 bytes are the 8 of the signature plus the 25 of the IHDR chunk, so the fixed offsets read
    // below are in range.
    ASSERT_GE(png.size(), 33u);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    // The IHDR data starts at 16, after signature, chunk length and chunk type: width at 16,
    // height at 20, bit depth at 24, colour type at 25.
    EXPECT_EQ(bigEndian32(&png[16]), 480u);
    EXPECT_EQ(bigEndian32(&png[20]), 854u);
    EXPECT_EQ(png[25], 6) << "colour type RGBA";
}

TEST_F(RenderTextureTest, SavesAJpegByFormatOrByName) {
    RefPtr<RenderTexture> rt(RenderTexture::create(300, 120));
    ASSERT_TRUE(rt->saveToFile("share.jpg", ImageFormat::JPG));
    // No format is passed, so the file ending has to select JPEG. Both files are read below
    // without a step, so they must be complete when saveToFile returns.
    ASSERT_TRUE(rt->saveToFile("by_name.jpeg"));
    for (const char* name : {"share.jpg", "by_name.jpeg"}) {
        std::vector<uint8_t> jpeg = readAll(writablePath() + name);
        ASSERT_GE(jpeg.size(), 2u) << name;
        EXPECT_EQ(jpeg[0], 0xff);
        EXPECT_EQ(jpeg[1], 0xd8);
        Size size;
        ASSERT_TRUE(Texture2D::readImageHeaderSize(writablePath() + name, size)) << name;
        EXPECT_EQ(size, Size(300.f, 120.f)) << name;
    }
}

TEST_F(RenderTextureTest, RefusesNamesOutsideTheWritableFolderAndBadSizes) {
    RefPtr<RenderTexture> rt(RenderTexture::create(8, 8));
    bool called = false;
    auto callback = [&](RenderTexture*, const std::string&) { called = true; };
    EXPECT_FALSE(rt->saveToFile("../escape.png", ImageFormat::PNG, true, callback));
    EXPECT_FALSE(rt->saveToFile("/tmp/absolute.png", ImageFormat::PNG, true, callback));
    // Gives a wrongly queued callback its chance to run; without the step the flag would be false
    // either way.
    step(1);
    EXPECT_FALSE(called);
    EXPECT_EQ(assertFailureCount(), 2);
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(RenderTextureTest, VisitDrawsTheVisibleSubtreeBetweenBeginAndEnd) {
    Scene* scene = Scene::create();
    Node* shown = Node::create();
    Node* hidden = Node::create();
    hidden->setVisible(false);
    hidden->addChild(Node::create());
    scene->addChild(shown);
    scene->addChild(hidden);
    runScene(scene);

    RefPtr<RenderTexture> rt(RenderTexture::create(480, 854));
    rt->begin();
    rt->visit(hidden);
    // The hidden node has a child, so zero also shows that its subtree is skipped.
    EXPECT_EQ(rt->getVisitedNodeCount(), 0) << "a hidden node draws nothing";
    rt->visit(shown);
    rt->end();
    EXPECT_EQ(rt->getVisitedNodeCount(), 1);
    EXPECT_EQ(rt->getDrawCount(), 2);
    rt->begin();
    hidden->setVisible(true);
    rt->visit(scene);
    rt->end();
    // The count starts again at begin: with two children it is 2 + 2 = 4, without the 1 from the
    // first pass.
    EXPECT_EQ(rt->getVisitedNodeCount(), static_cast<int>(scene->getChildrenCount()) + 2)
        << "the scene, its children and the grandchild";
    ASSERT_NE(rt->getSprite(), nullptr);
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(480.f, 854.f));

    rt->visit(scene);
    EXPECT_EQ(assertFailureCount(), 1) << "outside begin/end";
}

}  // namespace
