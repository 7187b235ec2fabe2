/*
 * Checks how the texture cache names, sizes, shares, drops and loads textures. Files are written
 * into the temp folder and asked for by relative name; the cache resolves a name to the full path,
 * so different spellings meet in one texture. Sizes are read from image headers, with a default
 * size for whatever cannot be read. Async requests are answered during a later step(), so those
 * tests count callbacks between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/ImageFiles.h"

using namespace engine;

namespace {

class TextureCacheTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->addSearchPath(writablePath());
    }
    TextureCache* cache() { return TextureCache::getInstance(); }
};

// Collects log lines while alive.
struct LogCapture {
    std::vector<std::string> lines;
    LogSink previous;
    LogCapture() {
        // The sink captures this, so the object has to stay where it is until its destructor puts
        // the previous sink back.
        previous = setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { setLogSink(previous); }
    int count(const std::string& part) const {
        int n = 0;
        // Adds one for each line that contains the text, however often it occurs within that line.
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(TextureCacheTest, SizeComesFromTheImageHeaderOrTheDefault) {
    struct Case {
        const char* name;
        std::string bytes;
        Size expected;
    };
    // A PNG header holds the width in bytes 16 to 19 and the height in bytes 20 to 23, so cutting
    // short.png at 20 bytes leaves a width without a height. A zero width is treated as unreadable
    // too.
    const std::vector<Case> cases = {
        {"wide.png", testkit::pngBytes(37, 21), {37.f, 21.f}},
        {"photo.jpg", testkit::jpegBytes(100, 50), {100.f, 50.f}},
        {"short.png", testkit::pngBytes(37, 21).substr(0, 20), Texture2D::kDefaultSize},
        {"zero.png", testkit::pngBytes(0, 5), Texture2D::kDefaultSize},
        {"text.png", "not an image at all", Texture2D::kDefaultSize},
        {"atlas.pvr.ccz", "CCZ!packed", Texture2D::kDefaultSize},
    };
    for (const Case& c : cases) {
        std::string full = tempDir().write(c.name, c.bytes);
        Texture2D* t = cache()->addImage(c.name);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(t->getContentSize(), c.expected) << c.name;
        EXPECT_EQ(t->getPath(), full) << c.name;
    }
}

TEST_F(TextureCacheTest, NamesResolveToOneTextureKeyedByFullPath) {
    std::string full = tempDir().write("ui/icon.png", testkit::pngBytes(8, 4));
    EXPECT_EQ(cache()->getTextureForKey("ui/icon.png"), nullptr);  // lookups do not load

    Texture2D* t = cache()->addImage("ui/icon.png");
    // The relative name and the full path lead to the same object, and the count of one below
    // confirms that no second entry was made.
    EXPECT_EQ(cache()->addImage(full), t);
    EXPECT_EQ(cache()->getTextureForKey("ui/icon.png"), t);
    EXPECT_EQ(cache()->getTextureForKey(full), t);
    EXPECT_EQ(cache()->getTextureCount(), 1u);

    cache()->removeTextureForKey("ui/icon.png");
    EXPECT_EQ(cache()->getTextureForKey(full), nullptr);
}

TEST_F(TextureCacheTest, MissingFileGivesDefaultTextureUnderItsNameAndLogsOnce) {
    LogCapture logs;
    Texture2D* t = cache()->addImage("plane/unlisted.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getContentSize(), Texture2D::kDefaultSize);
    EXPECT_EQ(t->getPath(), "plane/unlisted.png");
    // The placeholder is cached under the name as asked, so the second request finds it and adds
    // no second log line.
    EXPECT_EQ(cache()->addImage("plane/unlisted.png"), t);
    EXPECT_EQ(cache()->getTextureForKey("plane/unlisted.png"), t);
    EXPECT_EQ(logs.count("plane/unlisted.png"), 1);
    EXPECT_EQ(assertFailureCount(), 0);
}

TEST_F(TextureCacheTest, RemovalKeepsWhatOthersHold) {
    tempDir().write("a.png", testkit::pngBytes(2, 2));
    tempDir().write("b.png", testkit::pngBytes(3, 3));
    cache()->addImage("a.png");
    Texture2D* b = cache()->addImage("b.png");
    RefPtr<Sprite> holder = Sprite::createWithTexture(b);
    step();  // drain the pool

    // Here a.png is held by the cache alone and goes, while b.png is also held by the sprite.
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache()->getTextureForKey("b.png"), b);
    EXPECT_EQ(holder->getTexture(), b);

    // Unlike the call above, this drops the cache's entry even though the texture is in use.
    cache()->removeTexture(b);
    EXPECT_EQ(cache()->getTextureForKey("b.png"), nullptr);
    EXPECT_EQ(holder->getTexture()->getContentSize(), Size(3.f, 3.f));  // still alive

    cache()->removeAllTextures();
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadCompletesOnALaterFrame) {
    tempDir().write("late.png", testkit::pngBytes(16, 32));
    std::vector<Texture2D*> done;
    auto record = [&done](Texture2D* t) { done.push_back(t); };

    // Asked between frames: the next frame completes it.
    cache()->addImageAsync("late.png", record);
    // The callback does not run inside addImageAsync, and the texture cannot be looked up before
    // the step.
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(cache()->getTextureForKey("late.png"), nullptr);
    step();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0]->getContentSize(), Size(16.f, 32.f));

    // Asked from inside a frame (a per-frame update): not that frame, the one after. A cached
    // texture is no exception.
    Node* owner = Node::create();
    // step() drains the pool, so the node needs a reference of its own until the release at the
    // end.
    owner->retain();
    bool asked = false;
    // The update runs every frame; the asked flag keeps it to one pair of requests, so that three
    // results in all can be expected.
    Director::getInstance()->getScheduler()->scheduleUpdate(owner, false, [&](float) {
        if (asked) return;
        asked = true;
        cache()->addImageAsync("late.png", record);
        cache()->addImageAsync("missing.png", record);
    });
    step();
    EXPECT_TRUE(asked);
    EXPECT_EQ(done.size(), 1u);
    step();
    ASSERT_EQ(done.size(), 3u);
    // Results arrive in the order of the requests: the cached late.png, as the same object, and
    // then the placeholder for missing.png.
    EXPECT_EQ(done[1], done[0]);
    EXPECT_EQ(done[2]->getContentSize(), Texture2D::kDefaultSize);
    Director::getInstance()->getScheduler()->unscheduleUpdate(owner);
    owner->release();
}

}  // namespace
