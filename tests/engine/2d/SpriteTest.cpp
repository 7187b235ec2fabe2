/*
 * Checks how a sprite takes its size, rectangle, anchor and colour from a file, a texture or a
 * cached frame, and what remains when one source replaces another. SetUp writes a 40x30 picture
 * and a 256x256 sheet, then loads a list with two frames on that sheet, so the tests can name
 * files and frames directly. Sprites are held by bare pointers because no test here steps a frame
 * that would drain the pool.
 */
#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/ImageFiles.h"

using namespace engine;

namespace {

class SpriteTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->addSearchPath(writablePath());
        tempDir().write("ship.png", testkit::pngBytes(40, 30));
        tempDir().write("sheet.png", testkit::pngBytes(256, 256));
        // A trimmed frame: 20x10 shown out of 24x16, and a rotated one.
        tempDir().write(
            "sheet.plist",
            "<plist><dict><key>frames</key><dict>"
            "<key>gem.png</key><dict><key>frame</key><string>{{100,50},{20,10}}</string>"
            "<key>offset</key><string>{1,2}</string><key>sourceSize</key><string>{24,16}</string>"
            "</dict>"
            "<key>bolt.png</key><dict><key>frame</key><string>{{0,0},{8,30}}</string>"
            "<key>rotated</key><true/><key>sourceSize</key><string>{8,30}</string></dict>"
            "</dict><key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string>"
            "</dict></dict></plist>");
        // Loaded after sheet.png has been written, so the sheet texture can take its real size,
        // 256x256, from the file.
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    }
};

TEST_F(SpriteTest, FromFileTakesTheWholeTextureAndIsCentred) {
    Sprite* s = Sprite::create("ship.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
    EXPECT_TRUE(s->getTextureRect().equals(Rect(0, 0, 40, 30)));
    EXPECT_EQ(s->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    // Creating from a file goes through the texture cache, so the sprite and a lookup by name give
    // the same object.
    EXPECT_EQ(s->getTexture(), TextureCache::getInstance()->getTextureForKey("ship.png"));
    EXPECT_EQ(Sprite::create()->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);

    Sprite* part = Sprite::create("ship.png", Rect(10, 5, 8, 6));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), Size(8, 6));

    // A missing file still makes a sprite, of the placeholder size.
    Sprite* missing = Sprite::create("no/such.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Texture2D::kDefaultSize);
    // An empty name makes no sprite at all, whereas a name that cannot be found gives one of
    // placeholder size.
    EXPECT_EQ(Sprite::create(""), nullptr);
}

TEST_F(SpriteTest, FromFrameTakesTheUntrimmedSize) {
    Sprite* gem = Sprite::createWithSpriteFrameName("gem.png");
    ASSERT_NE(gem, nullptr);
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("gem.png");
    EXPECT_EQ(gem->getSpriteFrame(), frame);
    // The content size is the list's sourceSize, 24x16, while the texture rectangle stays at the
    // trimmed 20x10. Layout therefore does not change when a picture is trimmed.
    EXPECT_EQ(gem->getContentSize(), Size(24, 16));
    EXPECT_TRUE(gem->getTextureRect().equals(Rect(100, 50, 20, 10)));
    EXPECT_EQ(gem->getOffsetPosition(), Vec2(1, 2));
    EXPECT_EQ(gem->getTexture()->getContentSize(), Size(256, 256));

    gem->setSpriteFrame("bolt.png");
    // The rotated frame reports 8x30 as listed, with width and height not swapped. Its entry has
    // no offset key, which reads as zero and replaces the (1,2) left by gem.png.
    EXPECT_EQ(gem->getContentSize(), Size(8, 30));
    EXPECT_TRUE(gem->isTextureRectRotated());
    EXPECT_EQ(gem->getOffsetPosition(), Vec2::ZERO);

    // Unknown names: null from the factory, no change from the setter, and no assertion.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    gem->setSpriteFrame("nope.png");
    // Still the size of bolt.png, so the failed lookup left the sprite as it was.
    EXPECT_EQ(gem->getContentSize(), Size(8, 30));
    EXPECT_EQ(assertFailureCount(), 0);

    Sprite* copy = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), Size(24, 16));
}

TEST_F(SpriteTest, TextureChangesAndTheFrameThatDescribesThem) {
    Texture2D* ship = TextureCache::getInstance()->addImage("ship.png");
    Sprite* s = Sprite::createWithTexture(ship, Rect(4, 4, 10, 12));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(10, 12));

    // A sprite made from a texture describes itself as a frame, which can be shown elsewhere.
    SpriteFrame* described = s->getSpriteFrame();
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->getTexture(), ship);
    EXPECT_TRUE(described->getRect().equals(Rect(4, 4, 10, 12)));
    // Held here because the sprite moves on to other textures below, and the description is shown
    // again near the end.
    RefPtr<SpriteFrame> kept = described;

    // Swapping the texture object keeps the rectangle (and a chosen blend); loading a file shows
    // all of it.
    s->setBlendFunc(BlendFunc::ADDITIVE);
    Texture2D* sheet = TextureCache::getInstance()->addImage("sheet.png");
    s->setTexture(sheet);
    EXPECT_EQ(s->getTexture(), sheet);
    // The new texture is 256x256, yet the size stays at the 10x12 of the old rectangle.
    EXPECT_EQ(s->getContentSize(), Size(10, 12));
    s->setTexture("ship.png");
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::ADDITIVE);
    s->setTextureRect(Rect(0, 0, 5, 5));
    EXPECT_EQ(s->getContentSize(), Size(5, 5));

    s->setSpriteFrame(kept.get());
    EXPECT_EQ(s->getContentSize(), Size(10, 12));
    // After being given a frame the sprite returns that same object, not a new description of
    // itself.
    EXPECT_EQ(s->getSpriteFrame(), kept.get());

    // No texture at all: nothing to describe, and nothing breaks.
    Sprite* blank = Sprite::createWithTexture(nullptr);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->getContentSize(), Size::ZERO);
    EXPECT_EQ(blank->getSpriteFrame(), nullptr);
    // The cast selects the Texture2D* overload, as setTexture also takes a file name.
    s->setTexture(static_cast<Texture2D*>(nullptr));
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getSpriteFrame(), nullptr);
}

TEST_F(SpriteTest, OpacityDarkensTheColourOnlyWhileItModifiesIt) {
    Node* parent = Node::create();
    // Without cascading, the parent's 128 would not reach the sprite and its alpha would stay at
    // its own value.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    Sprite* s = Sprite::create();
    parent->addChild(s);
    s->setColor({200, 100, 0});
    EXPECT_TRUE(s->isOpacityModifyRGB()) << "premultiplied by default";
    const Color4B modified = s->getQuadColor();  // the parent's opacity reaches it
    EXPECT_EQ(modified.a, 128);
    // Each channel is scaled by opacity over 255: 200 * 128 / 255 is 100.4, which gives 100, and
    // 100 * 128 / 255 is 50.2, which gives 50.
    EXPECT_EQ(modified.r, 100);
    EXPECT_EQ(modified.g, 50);
    EXPECT_EQ(modified.b, 0);
    s->setOpacityModifyRGB(false);
    const Color4B plain = s->getQuadColor();
    // With the flag off the colour comes through unscaled and the opacity shows in alpha alone.
    EXPECT_EQ(plain.r, 200);
    EXPECT_EQ(plain.g, 100);
    EXPECT_EQ(plain.a, 128);
}

}  // namespace
