/*
 * Checks how a screen takes and gives back state it shares with others: its folder in the search
 * paths, the resources it registered, the count of its finished loads and its turn at the back
 * key. Small helper classes count builds, close themselves or tell of their destruction. Many
 * tests hold a screen by one handle, so that resetting the handle destroys the screen and runs its
 * clean-up at a known point. The paths, caches, key counters and director are singletons, so the
 * tests look at them before and after that point.
 */
#include "common/LayerBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/SearchPathShares.h"
#include "common/UserInfo.h"
#include "engine/2d/AssetManifest.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/common/ScreenTestFixture.h"
#include "support/ImageFiles.h"

namespace {

using engine::EventKeyboard;
using engine::FileUtils;
using engine::RefPtr;

// A screen that counts its builds.
class ProbeScreen : public LayerBase {
public:
    ENGINE_CREATE_FUNC(ProbeScreen)
    void loadFinishCallBack() override { ++builds; }
    // Goes up with each loadFinishCallBack, the hook in which a screen builds its content, so a
    // test can tell no build from a repeated one.
    int builds = 0;
};

// A pop-up that closes itself on the back key.
class BackPopup : public LayerBase {
public:
    ENGINE_CREATE_FUNC(BackPopup)
    bool init() override {
        if (!LayerBase::init()) return false;
        // The lambda holds a plain this, and leaving the parent may drop the last reference to the
        // pop-up, so the removal has to be the last thing it does.
        addBackKeyListener([this] { removeFromParent(); });
        return true;
    }
};

// A scene that tells when it is destroyed.
class WatchedScene : public engine::Scene {
public:
    // The flag must outlive the scene, because the destructor writes through the pointer. The
    // scene returned belongs to the autorelease pool until somebody retains it or adds it to
    // something.
    static WatchedScene* make(bool* gone) {
        auto* scene = engine::makeAutoreleased<WatchedScene>();
        scene->_gone = gone;
        return scene;
    }
    ~WatchedScene() override { *_gone = true; }

private:
    bool* _gone = nullptr;
};

// Collects log lines while it lives.
class LogLines {
public:
    LogLines() {
        // The sink captures this, so a collector has to stay at one address while it is installed.
        _previous = engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    // The body of a destructor runs before the members go, so the sink that writes to lines is
    // replaced while lines still exists. Nested collectors must end in reverse order, or a dead
    // one would be put back.
    ~LogLines() { engine::setLogSink(_previous); }
    bool has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> lines;

private:
    engine::LogSink _previous;
};

// Writes a minimal sprite sheet list as property-list XML, with an 8 by 8 frame for each name and
// the picture's file name in the metadata. The frames all lie on the same corner, which is enough
// because the tests only ask whether a name is known.
std::string framesList(const std::string& textureFile, const std::vector<std::string>& frames) {
    std::string body;
    for (const std::string& f : frames)
        body += "<key>" + f + "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>" +
                "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>" +
                "<key>sourceSize</key><string>{8,8}</string></dict>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
           "<key>frames</key><dict>\n" + body + "</dict>\n<key>metadata</key><dict>"
           "<key>textureFileName</key><string>" + textureFile + "</string></dict>\n</dict></plist>\n";
}

class LayerBaseTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        screentest::ScreenTest::SetUp();
        // Animation data sits in a singleton that would carry over from test to test. Dropping it
        // here and in TearDown makes isLoaded start from nothing.
        engine::ArmatureDataManager::destroyInstance();
    }
    void TearDown() override {
        engine::ArmatureDataManager::destroyInstance();
        screentest::ScreenTest::TearDown();
    }
    // Hands out the list in use and not a snapshot, so a test that compares later has to copy it
    // first, as the before variables do.
    static const std::vector<std::string>& paths() { return FileUtils::getInstance()->getSearchPaths(); }
    // Counts exact matches: 1 shows that an entry is shared and not listed twice, 0 that it is
    // gone.
    static long entries(const std::string& entry) {
        return std::count(paths().begin(), paths().end(), entry);
    }
    // A screen held only by the returned handle: resetting the handle destroys it.
    static RefPtr<ProbeScreen> makeScreen() {
        RefPtr<ProbeScreen> screen(ProbeScreen::create());
        // The reference from create() lies with the autorelease pool. Clearing the pool leaves the
        // handle's as the only one, but it also lets go of everything else waiting there, so
        // objects a test needs after this call must have a holder of their own.
        engine::AutoreleasePool::getInstance().clear();
        return screen;
    }
    // Gives the form in which an entry stands in the list, with the resource root in front and a
    // slash behind.
    static std::string entryOf(const std::string& folder) {
        return FileUtils::getInstance()->getDefaultResourceRootPath() + folder + "/";
    }
};

// --- search paths -----------------------------------------------------------------------------

TEST_F(LayerBaseTest, ASearchPathIsAppendedLoggedBuiltAndRemovedWhenTheScreenGoes) {
    // Another path goes in first, so the final comparison also shows that the clean-up leaves
    // foreign entries and their order alone.
    FileUtils::getInstance()->addSearchPath("assets/NewUI/");
    const std::vector<std::string> before = paths();
    RefPtr<ProbeScreen> screen = makeScreen();
    EXPECT_EQ(screen->builds, 0);
    {
        // The collector lives in a block of its own, so it sees only what setSearchPath logs.
        LogLines log;
        screen->setSearchPath("NewUI/KeFu");
        EXPECT_TRUE(log.has(entryOf("NewUI/KeFu")));
    }
    EXPECT_EQ(screen->builds, 1);
    EXPECT_EQ(screen->getSearchPathEntry(), entryOf("NewUI/KeFu"));
    ASSERT_EQ(paths().size(), before.size() + 1);
    EXPECT_EQ(paths().back(), entryOf("NewUI/KeFu"));
    screen.reset();
    EXPECT_EQ(paths(), before);
}

TEST_F(LayerBaseTest, TwoOpenScreensOfOneFolderShareItsEntryUntilBothAreGone) {
    RefPtr<ProbeScreen> first = makeScreen();
    RefPtr<ProbeScreen> second = makeScreen();
    first->setSearchPath("NewUI/HaoYou");
    second->setSearchPath("NewUI/HaoYou");
    const std::string entry = entryOf("NewUI/HaoYou");
    EXPECT_EQ(second->getSearchPathEntry(), entry);
    EXPECT_EQ(second->builds, 1);
    EXPECT_EQ(entries(entry), 1);
    // The entry is listed once but has two holders. The first reset leaves one holder and
    // therefore the entry; the second brings the count to 0 and takes the entry out.
    EXPECT_EQ(SearchPathShares::getInstance()->holders(entry), 2);
    first.reset();
    EXPECT_EQ(entries(entry), 1);
    second.reset();
    EXPECT_EQ(entries(entry), 0);
    EXPECT_EQ(SearchPathShares::getInstance()->holders(entry), 0);
}

TEST_F(LayerBaseTest, AFolderThatWasSearchedBeforeTheScreenStaysAfterIt) {
    FileUtils::getInstance()->addSearchPath("NewUI/ShouYe");
    // The screen's folder is deliberately not the last one, so the comparison would also fail if
    // the entry were taken out and put back at the end.
    FileUtils::getInstance()->addSearchPath("NewUI/later");
    const std::vector<std::string> before = paths();
    RefPtr<ProbeScreen> screen = makeScreen();
    screen->setSearchPath("NewUI/ShouYe");
    EXPECT_EQ(screen->getSearchPathEntry(), entryOf("NewUI/ShouYe"));
    screen.reset();
    EXPECT_EQ(paths(), before);
}

TEST_F(LayerBaseTest, AskingTwiceBuildsTwiceAndOnlyTheLastFolderGoes) {
    RefPtr<ProbeScreen> screen = makeScreen();
    screen->setSearchPath("NewUI/DuiHuan");
    screen->setSearchPath("NewUI/ChouJiang");
    EXPECT_EQ(screen->builds, 2);
    screen.reset();
    // A screen remembers a single entry. The second call replaced the first, so the clean-up no
    // longer knows the earlier folder and leaves it listed.
    EXPECT_EQ(entries(entryOf("NewUI/DuiHuan")), 1);
    EXPECT_EQ(entries(entryOf("NewUI/ChouJiang")), 0);

    // Asking for the same folder again must not add a second hold, or the entry would survive the
    // one clean-up.
    RefPtr<ProbeScreen> same = makeScreen();
    same->setSearchPath("NewUI/KeFu");
    same->setSearchPath("NewUI/KeFu");
    EXPECT_EQ(same->builds, 2);
    same.reset();
    EXPECT_EQ(entries(entryOf("NewUI/KeFu")), 0);
}

TEST_F(LayerBaseTest, RemovingAnEntryKeepsTheOthersExactUnderARelativeRoot) {
    FileUtils* files = FileUtils::getInstance();
    files->setDefaultResourceRootPath("relative-root");
    files->setSearchPaths({"first"});
    // The root is read back and not assumed, because the entries are expected to begin with the
    // form FileUtils keeps.
    const std::string root = files->getDefaultResourceRootPath();
    RefPtr<ProbeScreen> screen = makeScreen();
    screen->setSearchPath("NewUI/KeFu");
    EXPECT_EQ(screen->getSearchPathEntry(), root + "NewUI/KeFu/");
    screen.reset();
    // Setting the paths puts the root before "first". A removal that wrote the remaining entries
    // back in the same way could put a relative root in front twice, which the exact comparison
    // would show.
    EXPECT_EQ(paths(), (std::vector<std::string>{root + "first/"}));
    EXPECT_EQ(files->getDefaultResourceRootPath(), root);
}

// --- registered files -------------------------------------------------------------------------

TEST_F(LayerBaseTest, AScreenWithNothingRegisteredSweepsUnheldTexturesAndKeepsThePaths) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    const std::string held = tempDir().write("held.png", testkit::pngBytes(4, 4));
    const std::string loose = tempDir().write("loose.png", testkit::pngBytes(4, 4));
    // The sprite keeps the first texture in use. The second is loaded without a user, so only the
    // cache holds it.
    RefPtr<engine::Sprite> holder(engine::Sprite::create(held));
    textures->addImage(loose);
    const std::vector<std::string> before = paths();
    // The screen is made and destroyed in one go. Its clean-up sweeps the texture cache even
    // though it never registered a file.
    makeScreen().reset();
    EXPECT_NE(textures->getTextureForKey(held), nullptr);
    EXPECT_EQ(textures->getTextureForKey(loose), nullptr);
    EXPECT_EQ(paths(), before);
}

TEST_F(LayerBaseTest, RegisteringLogsMissingFilesKeepsThemAndIgnoresUnknownKinds) {
    const std::string present = tempDir().write("present.png", testkit::pngBytes(2, 2));
    RefPtr<ProbeScreen> screen = makeScreen();
    LogLines log;
    screen->addReource(LayerBase::RESOURCE_SHEET, "missing_hetu.png");
    screen->addReource(LayerBase::RESOURCE_TEXTURE, present);
    // The kinds 0 and 5 are not known ones. Such a call logs nothing and stores nothing, and
    // asking for the list of kind 5 gives an empty one.
    screen->addReource(0, "zero.png");
    screen->addReource(5, "five.png");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"LayerBase::addReource -- no exist missing_hetu.png"}));
    EXPECT_EQ(screen->getResourceList(LayerBase::RESOURCE_SHEET),
              (std::vector<std::string>{"missing_hetu.png"}));
    EXPECT_EQ(screen->getResourceList(LayerBase::RESOURCE_TEXTURE), (std::vector<std::string>{present}));
    EXPECT_TRUE(screen->getResourceList(5).empty());
    EXPECT_EQ(screen->builds, 0);
}

TEST_F(LayerBaseTest, RegisteringFindsPicturesInTheManifestAndAnimationsByTheirDescription) {
    // The names registered below are relative, so the temporary folder has to be among the search
    // paths.
    engine::FileUtils::getInstance()->addSearchPath(tempDir().path(), true);
    // No picture of this name is written. The manifest entry alone lets both picture kinds pass
    // without a log line, while the frame list of the same stem is still reported as missing.
    tempDir().write(engine::AssetManifest::kFileName, R"({"textures": {"packed_hetu.png": [8, 8]}})");
    // Only the .armature.json description exists, and it answers for the .ExportJson name. The
    // name "ui/gone" has neither and is logged.
    tempDir().write("ui/done.armature.json", "{}");
    RefPtr<ProbeScreen> screen = makeScreen();
    LogLines log;
    screen->addReource(LayerBase::RESOURCE_TEXTURE, "packed_hetu.png");
    screen->addReource(LayerBase::RESOURCE_SHEET, "packed_hetu.png");
    screen->addReource(LayerBase::RESOURCE_ARMATURE, "ui/done.ExportJson");
    screen->addReource(LayerBase::RESOURCE_ARMATURE, "ui/gone.ExportJson");
    screen->addReource(LayerBase::RESOURCE_FRAMES, "packed_hetu.plist");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"LayerBase::addReource -- no exist ui/gone.ExportJson",
                                                   "LayerBase::addReource -- no exist packed_hetu.plist"}));
}

TEST_F(LayerBaseTest, ClosingDropsEachKindFromItsCache) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();

    const std::string single = tempDir().write("single.jpg", testkit::jpegBytes(8, 8));
    const std::string kept = tempDir().write("kept.png", testkit::pngBytes(8, 8));
    tempDir().write("sheet.png", testkit::pngBytes(16, 16));
    const std::string sheetList = tempDir().write("sheet.plist", framesList("sheet.png", {"a.png", "b.png"}));
    tempDir().write("other.png", testkit::pngBytes(16, 16));
    const std::string otherList = tempDir().write("other.plist", framesList("other.png", {"c.png"}));
    frames->addSpriteFramesWithFile(sheetList);
    frames->addSpriteFramesWithFile(otherList);
    // Everything is held by live nodes, so the sweep alone would drop nothing.
    RefPtr<engine::Sprite> singleUser(engine::Sprite::create(single));
    RefPtr<engine::Sprite> keptUser(engine::Sprite::create(kept));
    armatures->addArmatureFileInfo("qianghua_junengchenggong.ExportJson");
    // Checked beforehand, since the later check that the animation is gone would otherwise pass
    // without anything having been dropped.
    ASSERT_TRUE(armatures->isLoaded("qianghua_junengchenggong.ExportJson"));

    RefPtr<ProbeScreen> screen = makeScreen();
    screen->addReource(LayerBase::RESOURCE_TEXTURE, single);
    screen->addReource(LayerBase::RESOURCE_TEXTURE, single);  // twice: the second finds nothing
    screen->addReource(LayerBase::RESOURCE_FRAMES, sheetList);
    screen->addReource(LayerBase::RESOURCE_ARMATURE, "qianghua_junengchenggong.ExportJson");
    screen->addReource(LayerBase::RESOURCE_SHEET, kept);
    screen.reset();

    EXPECT_EQ(textures->getTextureForKey(single), nullptr);
    // Only the frame list was registered, yet the picture it names goes with it.
    EXPECT_EQ(textures->getTextureForKey(tempDir().path() + "sheet.png"), nullptr);
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded(sheetList));
    EXPECT_EQ(frames->getSpriteFrameByName("a.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("b.png"), nullptr);
    // The second sheet was never registered, so its frame shows that the clean-up goes by file and
    // does not empty the whole cache.
    EXPECT_NE(frames->getSpriteFrameByName("c.png"), nullptr);
    EXPECT_FALSE(armatures->isLoaded("qianghua_junengchenggong.ExportJson"));
    // A sheet texture is left to the sweep, and a held one stays.
    EXPECT_NE(textures->getTextureForKey(kept), nullptr);
}

TEST_F(LayerBaseTest, ReleasingTwiceTakesTheSharedFolderOnlyOnce) {
    RefPtr<ProbeScreen> first = makeScreen();
    RefPtr<ProbeScreen> second = makeScreen();
    first->setSearchPath("NewUI/KeFu");
    second->setSearchPath("NewUI/KeFu");
    first->releaseResource();
    // The first call already gave up the folder and emptied the entry, so this one has nothing to
    // give back. If it counted again, the holders would fall from 2 to 0 and the folder would
    // vanish under the second screen.
    first->releaseResource();
    EXPECT_EQ(entries(entryOf("NewUI/KeFu")), 1);
    EXPECT_TRUE(first->getSearchPathEntry().empty());
}

// --- asynchronous-load completions ------------------------------------------------------------

TEST_F(LayerBaseTest, WithoutAnExpectedCountNoCompletionBuilds) {
    RefPtr<ProbeScreen> screen = makeScreen();
    EXPECT_EQ(screen->getExpectedLoads(), 0);
    EXPECT_EQ(screen->getFinishedLoads(), 0);
    LogLines log;
    // Both callbacks raise the same counter. It goes to 1 and 2 while the expected count stays 0,
    // and neither step builds.
    screen->loadCallBack(nullptr);
    screen->loadAniCallBack(1.f);
    EXPECT_EQ(screen->builds, 0);
    EXPECT_EQ(screen->getFinishedLoads(), 2);
    EXPECT_TRUE(log.has("load finish 1"));
}

TEST_F(LayerBaseTest, TheLastExpectedTextureLoadReadsTheSheetsFrameListsAndBuildsOnce) {
    tempDir().write("hetu.png", testkit::pngBytes(16, 16));
    const std::string list = tempDir().write("hetu.plist", framesList("hetu.png", {"h.png"}));
    RefPtr<ProbeScreen> screen = makeScreen();
    // Only the picture is registered. Its frame list is found by the same name with .plist and is
    // read when the last load is done.
    screen->addReource(LayerBase::RESOURCE_SHEET, tempDir().path() + "hetu.png");
    screen->setNum(2);
    LogLines log;
    // One of two loads is done, so neither the frame list is read nor the screen built.
    screen->loadCallBack(nullptr);
    EXPECT_EQ(screen->builds, 0);
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(list));
    screen->loadCallBack(nullptr);
    EXPECT_EQ(screen->builds, 1);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(list));
    // A third completion is counted and logged, but the build belongs to reaching the expected 2
    // and does not happen again beyond it.
    screen->loadCallBack(nullptr);
    EXPECT_EQ(screen->builds, 1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"load finish 1", "load finish 2", "load finish 3"}));
}

TEST_F(LayerBaseTest, TheLastAnimationLoadRunsTheWaitingSceneAndGivesUpItsHold) {
    bool gone = false;
    WatchedScene* waiting = WatchedScene::make(&gone);
    waiting->retain();  // the starter of the loads holds the scene while they run
    ProbeScreen* screen = ProbeScreen::create();
    waiting->addChild(screen);
    screen->setNum(1);
    // Clearing the pool leaves the starter's retain as the only reference to the scene, which the
    // count of 1 confirms. Whether that hold is given up can then be read from the flag.
    engine::AutoreleasePool::getInstance().clear();
    ASSERT_EQ(waiting->getReferenceCount(), 1u);
    // This completes the only expected load: the screen builds, its parent scene is run, and the
    // starter's reference is released.
    screen->loadAniCallBack(0.5f);
    EXPECT_EQ(screen->builds, 1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), waiting);
    step();
    // The director must have its own hold by the time the starter's is released, or the scene
    // would be destroyed here.
    EXPECT_FALSE(gone);
    // Once the director lets go, nothing else holds it.
    runScene(engine::Scene::create());
    step();
    EXPECT_TRUE(gone);
}

TEST_F(LayerBaseTest, AWaitingSceneThatAlreadyRunsStillGivesUpItsHold) {
    bool gone = false;
    WatchedScene* waiting = WatchedScene::make(&gone);
    // The scene runs before the load ends, so the completion finds it already on show. The
    // starter's hold must be released all the same, or the flag would stay false after the next
    // scene has taken over.
    runScene(waiting);
    waiting->retain();  // the starter of the loads
    ProbeScreen* screen = ProbeScreen::create();
    waiting->addChild(screen);
    screen->setNum(1);
    screen->loadAniCallBack(1.f);
    EXPECT_EQ(screen->builds, 1);
    runScene(engine::Scene::create());
    step();
    EXPECT_TRUE(gone);
}

// --- back key ---------------------------------------------------------------------------------

struct BackKeyCase {
    const char* name;
    // The numbers put into UserInfo before the call. The pair ending in After is what must stand
    // there when it returns.
    int count, last;
    EventKeyboard::KeyCode code;
    bool taken;
    int countAfter, lastAfter;
};

TEST_F(LayerBaseTest, TheBackKeyRuleComparesTheCountWithTheLastNumber) {
    using K = EventKeyboard::KeyCode;
    // With equal numbers a back key is taken and raises the count, so 3 and 3 become 4 and 3;
    // another key changes nothing. With unequal numbers no key is taken, and the last number
    // catches up with the count: 2 and 1 become 2 and 2, 5 and 0 become 5 and 5.
    const BackKeyCase cases[] = {
        {"back key, in step", 0, 0, K::KEY_BACK, true, 1, 0},
        {"key 7, in step", 3, 3, K::KEY_BACKSPACE, true, 4, 3},
        {"other key, in step", 2, 2, K::KEY_ENTER, false, 2, 2},
        {"no key, in step", 2, 2, K::KEY_NONE, false, 2, 2},
        {"back key, behind", 2, 1, K::KEY_BACK, false, 2, 2},
        {"other key, behind", 5, 0, K::KEY_MENU, false, 5, 5},
    };
    UserInfo* user = UserInfo::getInstance();
    for (const BackKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        user->setKeyEventCount(c.count);
        user->setKeyEventLastNum(c.last);
        EXPECT_EQ(LayerBase::takeBackKey(c.code), c.taken);
        EXPECT_EQ(user->getKeyEventCount(), c.countAfter);
        EXPECT_EQ(user->getKeyEventLastNum(), c.lastAfter);
    }
}

TEST_F(LayerBaseTest, OnePressClosesOnlyTheTopMostPopup) {
    BackPopup* bottom = BackPopup::create();
    BackPopup* top = BackPopup::create();
    // Both pop-ups have the same order value, so the one added later lies on top.
    screen()->addChild(bottom, 1);
    screen()->addChild(top, 1);
    step();
    // Neither pressing the back key nor releasing another key closes anything; the pop-ups act on
    // the release of a back key.
    keyPressed(EventKeyboard::KeyCode::KEY_BACK);
    keyReleased(EventKeyboard::KeyCode::KEY_ENTER);
    EXPECT_EQ(screen()->getChildrenCount(), 2u);

    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    ASSERT_EQ(screen()->getChildrenCount(), 1u);
    EXPECT_EQ(screen()->getChildren().front(), bottom);
    // The top pop-up found 0 and 0, took the key and raised the count to 1. The bottom one was
    // asked next, found 1 against 0, let the key pass and set the last number to 1. The numbers
    // are equal again, so the next release closes the bottom one.
    EXPECT_EQ(UserInfo::getInstance()->getKeyEventCount(), 1);
    EXPECT_EQ(UserInfo::getInstance()->getKeyEventLastNum(), 1);

    keyReleased(EventKeyboard::KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(screen()->getChildrenCount(), 0u);
}

TEST_F(LayerBaseTest, AChildPopupIsAboveItsParentForTheBackKey) {
    BackPopup* outer = BackPopup::create();
    BackPopup* inner = BackPopup::create();
    screen()->addChild(outer, 1);
    // The inner pop-up gets no order value of its own, so being a child is what puts it above the
    // outer one.
    outer->addChild(inner);
    step();
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    // The inner pop-up is asked first and leaves its parent. The outer one then finds the numbers
    // unequal and stays on the screen.
    EXPECT_EQ(outer->getChildrenCount(), 0u);
    EXPECT_EQ(outer->getParent(), screen());
}

}  // namespace
