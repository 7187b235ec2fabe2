/*
 * Feeds hand-written property lists to the sprite frame cache and checks the frames, textures and
 * loaded-list records that come out. Each test writes its lists, and sometimes images, into the
 * fixture's temp folder, which SetUp puts on the search path so that short relative names resolve
 * there. The cache is a singleton, so what one load leaves behind is visible to the next; a test
 * that needs an empty cache halfway destroys the instance first. Broken input is judged by the
 * fixture's count of assertion failures and by what the cache still returns afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/ImageFiles.h"

using namespace engine;

namespace {

// Wraps the given entries in a complete property list. An empty metadataBody leaves the metadata
// key out altogether, so the loader meets a list without metadata and not one with an empty
// dictionary.
std::string plist(const std::string& framesBody, const std::string& metadataBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>\n<key>frames</key><dict>\n" +
           framesBody + "</dict>\n" +
           (metadataBody.empty() ? "" : "<key>metadata</key><dict>" + metadataBody + "</dict>\n") +
           "</dict></plist>\n";
}

// One frame of each layout, plus frames whose cells are unreadable.
const char* kMixedFrames = R"(
<key>brace.png</key><dict>
  <key>frame</key><string>{{2,4},{30,20}}</string>
  <key>offset</key><string>{1,-2}</string>
  <key>rotated</key><true/>
  <key>sourceColorRect</key><string>{{0,0},{30,20}}</string>
  <key>sourceSize</key><string>{34,26}</string>
</dict>
<key>newest.png</key><dict>
  <key>textureRect</key><string>{{40,0},{99,99}}</string>
  <key>spriteSize</key><string>{12,14}</string>
  <key>spriteOffset</key><string>{0.5,0}</string>
  <key>spriteSourceSize</key><string>{16,16}</string>
  <key>textureRotated</key><false/>
</dict>
<key>numeric.png</key><dict>
  <key>x</key><integer>60</integer><key>y</key><integer>0</integer>
  <key>width</key><integer>8</integer><key>height</key><integer>9</integer>
  <key>offsetX</key><real>1</real><key>offsetY</key><real>0</real>
  <key>originalWidth</key><integer>-10</integer><key>originalHeight</key><integer>11</integer>
</dict>
<key>garbled.png</key><dict>
  <key>frame</key><string>{{2,4},{30}}</string>
</dict>
<key>wrongtype.png</key><dict>
  <key>frame</key><integer>5</integer>
</dict>
<key>notadict.png</key><string>hello</string>
)";

class SpriteFrameCacheTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->addSearchPath(writablePath());
    }
    // Asks for the instance on every call and stores no pointer, so it stays right after a test
    // calls destroyInstance().
    SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameCacheTest, ReadsEveryFrameLayoutAndSkipsBrokenFrames) {
    std::string texture = tempDir().write("sheets/pics.png", testkit::pngBytes(128, 64));
    // The texture name in the metadata is relative to the list's own folder: pics.png named by
    // sheets/mixed.plist has to lead to sheets/pics.png, the path kept in texture above.
    tempDir().write("sheets/mixed.plist",
                    plist(kMixedFrames, "<key>format</key><integer>2</integer>"
                                        "<key>textureFileName</key><string>pics.png</string>"));
    cache()->addSpriteFramesWithFile("sheets/mixed.plist");
    EXPECT_EQ(assertFailureCount(), 3);  // garbled, wrongtype, notadict
    // Six entries less the three unreadable ones leaves brace, newest and numeric.
    EXPECT_EQ(cache()->getSpriteFrameCount(), 3u);
    // Broken entries are skipped one by one; they do not stop the list from counting as loaded.
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("sheets/mixed.plist"));

    SpriteFrame* brace = cache()->getSpriteFrameByName("brace.png");
    ASSERT_NE(brace, nullptr);
    EXPECT_TRUE(brace->getRect().equals(Rect(2, 4, 30, 20)));
    EXPECT_TRUE(brace->isRotated());
    EXPECT_EQ(brace->getOffset(), Vec2(1, -2));
    EXPECT_EQ(brace->getOriginalSize(), Size(34, 26));
    ASSERT_NE(brace->getTexture(), nullptr);
    EXPECT_EQ(brace->getTexture()->getPath(), texture);
    EXPECT_EQ(brace->getTexture()->getContentSize(), Size(128, 64));

    SpriteFrame* newest = cache()->getSpriteFrameByName("newest.png");
    ASSERT_NE(newest, nullptr);
    // In this layout the rectangle takes its origin from textureRect, (40,0), and its size from
    // spriteSize, 12x14. The 99x99 inside textureRect is there to show that it is ignored.
    EXPECT_TRUE(newest->getRect().equals(Rect(40, 0, 12, 14)));
    EXPECT_FALSE(newest->isRotated());
    EXPECT_EQ(newest->getOffset(), Vec2(0.5f, 0));
    EXPECT_EQ(newest->getOriginalSize(), Size(16, 16));

    SpriteFrame* numeric = cache()->getSpriteFrameByName("numeric.png");
    ASSERT_NE(numeric, nullptr);
    EXPECT_TRUE(numeric->getRect().equals(Rect(60, 0, 8, 9)));
    EXPECT_EQ(numeric->getOffset(), Vec2(1, 0));
    // The list gives an originalWidth of -10, which comes out as 10: the sign is dropped. The
    // height, 11, passes through as it is.
    EXPECT_EQ(numeric->getOriginalSize(), Size(10, 11));
    // Frames of one list share a single texture object, so comparing pointers is enough.
    EXPECT_EQ(numeric->getTexture(), brace->getTexture());
}

TEST_F(SpriteFrameCacheTest, TextureFallsBackToTheListNameAndRefusesEscapingNames) {
    const char* oneFrame =
        "<key>f.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>";
    struct Case {
        const char* list;
        std::string metadata;
        const char* expectedTexture;  // relative to the temp folder
        int asserts;
    };
    // Without metadata the texture is the list's own path with .png for .plist. A named texture is
    // looked for under the list's folder, so sub/real.png in b/meta.plist becomes b/sub/real.png.
    // A name that climbs out with ".." costs one assertion failure and falls back to the first
    // rule, giving c/evil.png.
    const Case cases[] = {
        {"a/plain.plist", "", "a/plain.png", 0},
        {"b/meta.plist", "<key>realTextureFileName</key><string>sub/real.png</string>",
         "b/sub/real.png", 0},
        {"c/evil.plist", "<key>textureFileName</key><string>../../etc/passwd</string>",
         "c/evil.png", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // All the lists define f.png, and loading keeps frames that are already cached. Without a
        // new cache the second case would still see the frame of a/plain.plist.
        SpriteFrameCache::destroyInstance();
        // The failure count runs on across cases, so it is zeroed to compare each case with its
        // own number.
        resetAssertFailureCount();
        tempDir().write(c.list, plist(oneFrame, c.metadata));
        cache()->addSpriteFramesWithFile(c.list);
        SpriteFrame* f = cache()->getSpriteFrameByName("f.png");
        ASSERT_NE(f, nullptr);
        // No picture is written for these cases, so the path shows which name was chosen even
        // though nothing could be read from it.
        EXPECT_EQ(f->getTexture()->getPath(), writablePath() + c.expectedTexture);
        EXPECT_EQ(f->getTexture()->getContentSize(), Texture2D::kDefaultSize);  // no such file
        EXPECT_EQ(assertFailureCount(), c.asserts);
    }

    // A texture given by the caller wins over the metadata.
    SpriteFrameCache::destroyInstance();
    tempDir().write("given.png", testkit::pngBytes(5, 6));
    Texture2D* given = TextureCache::getInstance()->addImage("given.png");
    // Reuses the list written by the second case above, whose metadata names sub/real.png, so a
    // texture other than the given one would show up here.
    cache()->addSpriteFramesWithFile("b/meta.plist", given);
    EXPECT_EQ(cache()->getSpriteFrameByName("f.png")->getTexture(), given);
}

TEST_F(SpriteFrameCacheTest, MissesAndBadListsGiveNothing) {
    // A plain miss is an ordinary answer: null, with no assertion failure.
    EXPECT_EQ(cache()->getSpriteFrameByName("nope.png"), nullptr);
    EXPECT_EQ(assertFailureCount(), 0);

    cache()->addSpriteFramesWithFile("absent.plist");
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("absent.plist"));
    // The XML stops in the middle of the dictionary, so parsing fails; noframes.plist below parses
    // but has no frames key.
    tempDir().write("broken.plist", "<plist><dict><key>frames</key>");
    cache()->addSpriteFramesWithFile("broken.plist");
    tempDir().write("noframes.plist",
                    "<plist><dict><key>metadata</key><dict></dict></dict></plist>");
    cache()->addSpriteFramesWithFile("noframes.plist");
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
    // A lower bound, one failure for each of the three bad lists on average; a load that reports
    // more than one still passes.
    EXPECT_GE(assertFailureCount(), 3);
}

TEST_F(SpriteFrameCacheTest, RemovalAndReloading) {
    const char* twoFrames =
        "<key>a.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>"
        "<key>b.png</key><dict><key>frame</key><string>{{4,0},{4,4}}</string></dict>";
    tempDir().write("two.plist", plist(twoFrames, ""));
    cache()->addSpriteFramesWithFile("two.plist");
    SpriteFrame* a = cache()->getSpriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);

    // Loading again keeps the cached frames.
    cache()->addSpriteFramesWithFile("two.plist");
    // Same pointer, not just an equal frame: whoever already holds the frame keeps sharing it with
    // the cache.
    EXPECT_EQ(cache()->getSpriteFrameByName("a.png"), a);

    // Removing a frame lets the list load again, which restores only what is missing.
    cache()->removeSpriteFrameByName("b.png");
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("two.plist"));
    cache()->addSpriteFramesWithFile("two.plist");
    EXPECT_EQ(cache()->getSpriteFrameByName("a.png"), a);
    EXPECT_NE(cache()->getSpriteFrameByName("b.png"), nullptr);

    // Unused frames go; a frame shown by a sprite stays.
    RefPtr<Sprite> shown = Sprite::createWithSpriteFrameName("a.png");
    cache()->addSpriteFrame(SpriteFrame::createWithTexture(nullptr, Rect(0, 0, 1, 1)), "hand.png");
    step();  // drain the pool
    // Once the pool is drained, b.png and hand.png have no holder but the cache, while a.png also
    // has the sprite.
    cache()->removeUnusedSpriteFrames();
    EXPECT_EQ(cache()->getSpriteFrameByName("a.png"), a);
    EXPECT_EQ(cache()->getSpriteFrameByName("b.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("hand.png"), nullptr);

    cache()->addSpriteFramesWithFile("two.plist");
    cache()->addSpriteFrame(SpriteFrame::createWithTexture(nullptr, Rect(0, 0, 1, 1)), "hand.png");
    // Removal by list takes a.png although the sprite uses it, unlike removeUnusedSpriteFrames.
    // hand.png is not named in the list, so it stays.
    cache()->removeSpriteFramesFromFile("two.plist");
    EXPECT_EQ(cache()->getSpriteFrameByName("a.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("b.png"), nullptr);
    EXPECT_NE(cache()->getSpriteFrameByName("hand.png"), nullptr);
    EXPECT_EQ(shown->getSpriteFrame(), a);  // the sprite still holds its frame
}

TEST_F(SpriteFrameCacheTest, RemovingTheFramesOfOneTextureLeavesTheOthers) {
    const char* oneFrame = "<key>%s</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>";
    // Fills the name into the template. With ship.png the text is 78 characters long, well inside
    // the 256-byte buffer; snprintf would cut a longer one short. The result is copied into a
    // string because the buffer ends with the call.
    auto frames = [oneFrame](const char* name) {
        char body[256];
        std::snprintf(body, sizeof body, oneFrame, name);
        return std::string(body);
    };
    tempDir().write("ships.plist", plist(frames("ship.png"), ""));
    tempDir().write("shots.plist", plist(frames("shot.png"), ""));
    cache()->addSpriteFramesWithFile("ships.plist");
    cache()->addSpriteFramesWithFile("shots.plist");
    Texture2D* ships = cache()->getSpriteFrameByName("ship.png")->getTexture();
    ASSERT_NE(ships, nullptr);
    // The two lists have no metadata, so each takes a texture after its own name. If they shared
    // one, the checks below could not tell the frames apart.
    ASSERT_NE(cache()->getSpriteFrameByName("shot.png")->getTexture(), ships);
    cache()->addSpriteFrame(SpriteFrame::createWithTexture(ships, Rect(4, 0, 4, 4)), "hand.png");
    RefPtr<Sprite> shown = Sprite::createWithSpriteFrameName("ship.png");

    // Null matches no frame, so ship, shot and hand are all still there.
    cache()->removeSpriteFramesFromTexture(nullptr);
    EXPECT_EQ(cache()->getSpriteFrameCount(), 3u);
    // Frames are matched by their texture and not by the list they came from, so hand.png goes
    // together with ship.png.
    cache()->removeSpriteFramesFromTexture(ships);
    EXPECT_EQ(cache()->getSpriteFrameByName("ship.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("hand.png"), nullptr);
    EXPECT_NE(cache()->getSpriteFrameByName("shot.png"), nullptr);
    EXPECT_EQ(shown->getTexture(), ships) << "a sprite keeps what it shows";
    // The list counts as not loaded, so loading it again brings its frames back.
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("ships.plist"));
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("shots.plist"));
    cache()->addSpriteFramesWithFile("ships.plist");
    EXPECT_NE(cache()->getSpriteFrameByName("ship.png"), nullptr);
}

}  // namespace
