/*
 * Writes small JSON manifests into a temporary search path and checks what the manifest singleton
 * then answers about texture sizes, sprite frame sizes and video lengths. No test asks for a
 * reload, so the singleton has to notice a new or changed file at the next query. Bad content is
 * measured through the fixture's assertion failure count, while an unlisted name gives false or a
 * default and leaves that count alone.
 */
#include <gtest/gtest.h>

#include "engine/2d/AssetManifest.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AssetManifestTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
    }
    AssetManifest* manifest() { return AssetManifest::getInstance(); }
};

TEST_F(AssetManifestTest, GivesSizesAndLengthsByNameOrFullPath) {
    tempDir().write(AssetManifest::kFileName, R"({
        "textures": {"bullet/fire.png": [32, 48]},
        "spriteFrames": {"zidan0_shouji1.png": [20, 10]},
        "videos": {"intro.3gp": 12.5}})");
    Size s;
    ASSERT_TRUE(manifest()->textureSize("bullet/fire.png", s));
    EXPECT_EQ(s, Size(32.f, 48.f));
    ASSERT_TRUE(manifest()->textureSize(tempDir().path() + "bullet/fire.png", s));
    EXPECT_EQ(s, Size(32.f, 48.f));
    // The tail equals a listed name but the root is no search path, so matching by the end of the
    // path alone would be too loose.
    EXPECT_FALSE(manifest()->textureSize("/elsewhere/bullet/fire.png", s));
    ASSERT_TRUE(manifest()->spriteFrameSize("zidan0_shouji1.png", s));
    EXPECT_EQ(s, Size(20.f, 10.f));
    EXPECT_FALSE(manifest()->spriteFrameSize("unlisted.png", s));
    EXPECT_FLOAT_EQ(manifest()->videoSecondsOrDefault("intro.3gp"), 12.5f);
    EXPECT_FLOAT_EQ(manifest()->videoSecondsOrDefault("other.3gp"), AssetManifest::kDefaultVideoSeconds);
    EXPECT_EQ(assertFailureCount(), 0);
}

TEST_F(AssetManifestTest, MissingPicturesTakeTheirListedSizeInTheTextureCache) {
    tempDir().write(AssetManifest::kFileName, R"({"textures": {"bg/map_1.pvr.ccz": [480, 1708]}})");
    EXPECT_EQ(TextureCache::getInstance()->addImage("bg/map_1.pvr.ccz")->getContentSize(),
              Size(480.f, 1708.f));
    EXPECT_EQ(TextureCache::getInstance()->addImage("bg/unlisted.png")->getContentSize(),
              Texture2D::kDefaultSize);
}

TEST_F(AssetManifestTest, MalformedEntriesAreReportedAndLeftOut) {
    tempDir().write(AssetManifest::kFileName, R"({
        "textures": {"good.png": [8, 8], "short.png": [8], "text.png": ["8", 8], "zero.png": [0, 8]},
        "videos": {"neg.3gp": -1, "ok.3gp": 1},
        "spriteFrames": []})");
    Size s;
    EXPECT_TRUE(manifest()->textureSize("good.png", s));
    for (const char* bad : {"short.png", "text.png", "zero.png"})
        EXPECT_FALSE(manifest()->textureSize(bad, s)) << bad;
    float seconds = 0.f;
    EXPECT_FALSE(manifest()->videoSeconds("neg.3gp", seconds));
    EXPECT_TRUE(manifest()->videoSeconds("ok.3gp", seconds));
    // One report for each bad item: a missing second number, a width given as text, a zero width,
    // a negative length, and an array where spriteFrames needs an object. The repeated queries
    // above add none.
    EXPECT_EQ(assertFailureCount(), 5);
}

TEST_F(AssetManifestTest, FollowsTheFileItFindsAndAnswersNothingWithoutOne) {
    Size s;
    EXPECT_FALSE(manifest()->textureSize("a.png", s));
    tempDir().write(AssetManifest::kFileName, R"({"textures": {"a.png": [1, 2]}})");
    ASSERT_TRUE(manifest()->textureSize("a.png", s));
    EXPECT_EQ(s, Size(1.f, 2.f));
    tempDir().write(AssetManifest::kFileName, R"({"textures": {"a.png": [3, 4], "b.png": [5, 6]}})");
    ASSERT_TRUE(manifest()->textureSize("b.png", s)) << "a changed file is read again";
    tempDir().write(AssetManifest::kFileName, "{ broken");
    // The size read from the earlier good file must go too: a broken file leaves no old answers
    // behind.
    EXPECT_FALSE(manifest()->textureSize("a.png", s));
    // The one report comes from the broken text; the first query, made with no file at all, adds
    // nothing.
    EXPECT_EQ(assertFailureCount(), 1);
}

}  // namespace
