/*
 * Opens the title through the scene manager, steps it frame by frame and checks what it loads,
 * reports and leads to. Four streams load their file lists side by side; once they are done the
 * start panel appears, taps count and the prices are read. Saved settings, task progress and the
 * first-launch event are checked by starting again over the same settings. Requests to the
 * platform are read back from JavaRequestLog and analytics events from AttributionKit, both
 * emptied before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/AttributionKit.h"
#include "bridge/JavaRequests.h"
#include "common/ConfigurationData.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/TextureCache.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/Seek.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "game/scene/SceneManagerFixture.h"
#include "scene/DuihuanLayer.h"
#include "scene/LayerTask.h"
#include "scene/LogoLayer.h"
#include "scene/TipsLayer.h"
#include "scene/TitleResourceLists.h"

namespace {

using engine::EventKeyboard;

// Enough frames for the slowest stream (two frames a file) and then some.
constexpr int kLoadFrameLimit = 400;
const engine::Vec2 kScreenCentre{240.f, 427.f};

class LogoLayerTest : public scenetest::SceneFlowTest {
protected:
    // These logs and the configuration outlive a single test, so an event or request left by an
    // earlier one would be counted here.
    void SetUp() override {
        SceneFlowTest::SetUp();
        AttributionKit::reset();
        JavaRequestLog::clear();
        ConfigurationData::getInstance()->clear();
    }

    // The title as start-up opens it, once its layout shows (0.01 s delay and 0.01 s fade).
    LogoLayer* openTitle() {
        manager()->runScene(SCENE_LOGO, -1);
        LogoLayer* title = LogoLayer::getCurInstance();
        // The layout appears a few frames after the scene, so up to ten are allowed. The result
        // can still be null or lack a layout: the check below records a failure but does not stop
        // the test, so callers that go on to use the pointer assert it themselves.
        for (int frame = 0; frame < 10 && title != nullptr && title->getLayoutRoot() == nullptr; ++frame)
            step();
        EXPECT_NE(title != nullptr ? title->getLayoutRoot() : nullptr, nullptr);
        return title;
    }
    // Steps until every stream is done; the frames it took.
    int stepUntilLoaded(LogoLayer* title) {
        // The frame limit turns a stream that never finishes into an ended loop instead of a
        // hanging test.
        int frames = 0;
        while (!title->isLoadingDone() && frames < kLoadFrameLimit) {
            step();
            ++frames;
        }
        return frames;
    }
    // A scene carries its SCENE_ value as its tag, which tells which screen is running.
    static int runningType() { return engine::Director::getInstance()->getRunningScene()->getTag(); }
    static long requests(const std::string& method) {
        const KitCallLog& calls = JavaRequestLog::calls();
        return std::count_if(calls.begin(), calls.end(),
                             [&](const KitCall& c) { return c.method == method; });
    }
    static long firstLaunchEvents() {
        // Kept in one local so that begin and end belong to the same list.
        const auto events = AttributionKit::trackedEvents();
        return std::count(events.begin(), events.end(),
                          std::make_pair(std::string(LogoLayer::kFirstLaunchEvent), std::string("1")));
    }
    // Ends the title's scene as a new launch would start: a fresh store over the same settings.
    void relaunch() {
        // The title's scene is replaced and a frame stepped first, so that the title is gone
        // before the singletons are destroyed. They are created again on next use and read the
        // settings left by the previous launch.
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        step();
        engine::UserDefault::destroyInstance();
        UserInfo::destroyInstance();
        SceneManager::destroyInstance();
        TaskData::destroyInstance();
    }
    // The analytics events of reached tasks ("task_..." with "1"), in order.
    static std::vector<std::string> reachedTaskEvents() {
        std::vector<std::string> names;
        for (const auto& [name, value] : AttributionKit::trackedEvents())
            if (name.rfind("task_", 0) == 0 && value == "1") names.push_back(name);
        return names;
    }
};

// Which files of a stream have been loaded: the stream must have loaded exactly the entries
// before its next index, and at most the one at it (the request in flight completes first).
struct StreamView {
    LogoLayer::Stream stream;
    std::vector<std::string> files;
    // Selects where isLoaded() looks: the armature manager when true, the texture cache otherwise.
    bool armature;
};

// Sheet lists name the sheets without their texture, so the suffix is added to get the key the
// texture cache uses. Armature and image entries are used as they stand.
std::vector<StreamView> streamViews() {
    auto names = [](const auto& list, const char* suffix) {
        std::vector<std::string> out;
        for (const char* entry : list) out.push_back(std::string(entry) + suffix);
        return out;
    };
    return {{LogoLayer::STREAM_ARMATURES, names(reloadExportJsons, ""), true},
            {LogoLayer::STREAM_IMAGES, names(reloadImages, ""), false},
            {LogoLayer::STREAM_SHEETS, names(reloadPlists, kSheetTextureSuffix), false},
            {LogoLayer::STREAM_PVR_SHEETS, names(reloadPvrPlists, kPvrSheetTextureSuffix), false}};
}

bool isLoaded(const StreamView& view, const std::string& file) {
    if (view.armature) return engine::ArmatureDataManager::getInstance()->isLoaded(file);
    return engine::TextureCache::getInstance()->getTextureForKey(file) != nullptr;
}

// A stream's next index is the number of entries it has finished. With next at 5, entries 0 to 4
// are done, entry 5 may be in flight and entry 6 onwards must not be loaded yet. The index may
// rise by one a frame at most, since one request per stream is out at a time.
TEST_F(LogoLayerTest, EachStreamLoadsItsListInOrderWithOneRequestInFlight) {
    LogoLayer* title = openTitle();
    ASSERT_NE(title, nullptr);
    const std::vector<StreamView> views = streamViews();
    std::vector<int> lastIndex(views.size(), 0);
    for (int frame = 0; frame < kLoadFrameLimit && !title->isLoadingDone(); ++frame) {
        step();
        for (size_t s = 0; s < views.size(); ++s) {
            SCOPED_TRACE(testing::Message() << "stream " << s << " frame " << frame);
            const int next = title->getStreamNextIndex(views[s].stream);
            EXPECT_LE(next - lastIndex[s], 1) << "two completions in one frame";
            lastIndex[s] = next;
            // Entries past the one in flight are never asked for early. (The sheet list names
            // one sheet twice, so its later copy shows as loaded once the first one is.)
            for (size_t i = static_cast<size_t>(next) + 1; i < views[s].files.size(); ++i) {
                // The search covers entries 0 to next, those done or in flight. Inside this loop
                // next + 1 is below the list size, so the end of the range stays within the list.
                const bool repeated =
                    std::find(views[s].files.begin(), views[s].files.begin() + next + 1,
                              views[s].files[i]) != views[s].files.begin() + next + 1;
                if (!repeated) {
                    EXPECT_FALSE(isLoaded(views[s], views[s].files[i])) << i;
                }
            }
        }
    }
    // The loop also ends at the frame limit, so this separates a finished load from one that ran
    // out of frames.
    ASSERT_TRUE(title->isLoadingDone());
    EXPECT_EQ(title->getStreamNextIndex(LogoLayer::STREAM_ARMATURES), 42);
    EXPECT_EQ(title->getStreamNextIndex(LogoLayer::STREAM_IMAGES), 19);
    EXPECT_EQ(title->getStreamNextIndex(LogoLayer::STREAM_SHEETS), 16)
        << "the sheet named twice is asked for twice";
    EXPECT_EQ(title->getStreamNextIndex(LogoLayer::STREAM_PVR_SHEETS), 18);
    for (const StreamView& view : views) {
        for (const std::string& file : view.files) EXPECT_TRUE(isLoaded(view, file)) << file;
    }
}

// Both early taps must be dropped, not remembered: the title is still not started after ten frames
// and a second tap.
TEST_F(LogoLayerTest, TapsCountOnlyOnceLoadingIsDone) {
    LogoLayer* title = openTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->getLoadingPanel()->isVisible());
    EXPECT_FALSE(title->getStartPanel()->isVisible());
    EXPECT_FALSE(title->getPressStartSprite()->isVisible());

    tap(kScreenCentre);
    step(10);
    tap(kScreenCentre);
    EXPECT_FALSE(title->isStarted());
    EXPECT_EQ(runningType(), SCENE_LOGO);

    stepUntilLoaded(title);
    // The panels are checked one frame after the streams report done, which gives the title a
    // frame to swap them.
    step();
    EXPECT_FALSE(title->getLoadingPanel()->isVisible());
    EXPECT_TRUE(title->getStartPanel()->isVisible());
    EXPECT_TRUE(title->getPressStartSprite()->isVisible());

    // Two fingers lifted in one frame: the first starts, the second finds the title leaving.
    dispatcher()->queueTouchBegan(0, kScreenCentre);
    dispatcher()->queueTouchBegan(1, kScreenCentre);
    step();
    dispatcher()->queueTouchEnded(0, kScreenCentre);
    dispatcher()->queueTouchEnded(1, kScreenCentre);
    step();
    EXPECT_EQ(runningType(), SCENE_PLANE_SELECT);
    EXPECT_EQ(LogoLayer::getCurInstance(), nullptr) << "the title clears its pointer as it goes";
}

// The plist replaces the price file through the search path, which must be set before the title
// opens. price_wing_2 is written as a string and still has to come out as the number 22.
TEST_F(LogoLayerTest, ThePricesAreReadWhenLoadingEnds) {
    tempDir().write("prices/configs/ChineseFonts.plist",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                    "<key>price_plane_1</key><integer>11</integer>"
                    "<key>price_plane_2</key><integer>12</integer>"
                    "<key>price_plane_3</key><integer>13</integer>"
                    "<key>price_wing_1</key><integer>21</integer>"
                    "<key>price_wing_2</key><string>22</string>"
                    "<key>price_wing_3</key><integer>23</integer>"
                    "</dict></plist>");
    engine::FileUtils::getInstance()->addSearchPath(tempDir().path() + "prices/", true);
    LogoLayer* title = openTitle();
    UserInfo* user = UserInfo::getInstance();
    const auto planesBefore = user->planePrice;
    // Ten frames are far too few for 42 armatures at two frames a file, so the old prices must
    // still be there.
    step(10);
    EXPECT_EQ(user->planePrice, planesBefore) << "not before loading is done";
    stepUntilLoaded(title);
    step();
    EXPECT_EQ(user->planePrice, (std::array<int, 3>{11, 12, 13}));
    EXPECT_EQ(user->wingPrice, (std::array<int, 3>{21, 22, 23}));
}

// The flag saved under kFirstLunch carries over the relaunch and holds back the second report. The
// kit is reset in between so that a count of 0 can only mean the second launch sent nothing.
TEST_F(LogoLayerTest, TheFirstLaunchIsReportedOnce) {
    openTitle();
    EXPECT_EQ(firstLaunchEvents(), 1);
    EXPECT_TRUE(UserInfo::getInstance()->getboolKeyInfo(userkey::kFirstLunch));
    relaunch();
    AttributionKit::reset();
    openTitle();
    EXPECT_EQ(firstLaunchEvents(), 0) << "a later launch never reports it";
}

// The store is created before the gold is written to the settings, so it holds the first-run
// value. 4321 can appear only if opening the title reads the settings again.
TEST_F(LogoLayerTest, TheTitleLoadsTheSavedPlayerData) {
    UserInfo::getInstance();  // a store that exists already, with its first-run values
    engine::UserDefault::getInstance()->setIntegerForKey(userkey::kGoldNum, 4321);
    engine::UserDefault::getInstance()->flush();
    openTitle();
    EXPECT_EQ(UserInfo::getInstance()->getUserGold(), 4321);
}

// A saved highest stage of 3 is above 0, 1 and 2 but not above 3, so three tasks are reached and
// the fourth stays at 0. Each reached task is reported once, in order.
TEST_F(LogoLayerTest, TheTitleDerivesTheTaskProgressFromTheSavedData) {
    UserInfo::getInstance();  // a store that exists already, with its first-run values
    engine::UserDefault::getInstance()->setIntegerForKey(userkey::kHighestLevel, 3);
    engine::UserDefault::getInstance()->flush();
    openTitle();
    UserInfo* user = UserInfo::getInstance();
    // Normal kinds 0, 1 and 4 need a highest stage above 0, 1 and 2; kind 5 one above 3.
    for (const char* key : {"task_normal_50", "task_normal_51", "task_normal_66"})
        EXPECT_EQ(user->getIntegerKeyInfo(key), 1) << key;
    EXPECT_EQ(user->getIntegerKeyInfo("task_normal_67"), 0);
    EXPECT_EQ(reachedTaskEvents(),
              (std::vector<std::string>{"task_normal_50", "task_normal_51", "task_normal_66"}));

    relaunch();
    AttributionKit::reset();
    openTitle();
    // TaskData was destroyed by the relaunch, so this state is rebuilt from the saved progress,
    // without sending the events again.
    EXPECT_TRUE(TaskData::getInstance()->isShowTanhao(TASK_NORMAL));
    EXPECT_TRUE(reachedTaskEvents().empty()) << "reached tasks take no second report";
}

TEST_F(LogoLayerTest, TheHiddenButtonsStayHiddenWhateverTheChannel) {
    for (int channel : {0, 1}) {
        SCOPED_TRACE(channel);
        // Set before the title opens, so that a choice made by channel while the layout is built
        // would show.
        UserInfo::getInstance()->setChannelType(channel);
        LogoLayer* title = openTitle();
        ASSERT_NE(title, nullptr);
        engine::Node* root = title->getLayoutRoot();
        // The same two names are looked up from the layout root and again inside the start panel,
        // and the four results must be both hidden and disabled.
        for (engine::ui::Button* button :
             {engine::ui::seek<engine::ui::Button>(root, "Button_1"),
              engine::ui::seek<engine::ui::Button>(root, "Button_2"),
              engine::ui::seek<engine::ui::Button>(title->getStartPanel(), "Button_1"),
              engine::ui::seek<engine::ui::Button>(title->getStartPanel(), "Button_2")}) {
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(button->isVisible());
            EXPECT_FALSE(button->isEnabled());
        }
        // Leaves the title so that the next channel gets a newly opened one.
        manager()->runScene(SCENE_PLANE_SELECT, -1);
        step();
    }
}

// The title compares two counters in UserInfo. When the event count is ahead of the last number, a
// pop-up has used the press, and the title only brings the last number level. When they are equal,
// releasing back or backspace asks for the exit dialog.
TEST_F(LogoLayerTest, TheBackKeyAsksForTheExitDialogUnlessAPopupTookThePress) {
    openTitle();
    UserInfo* user = UserInfo::getInstance();
    // A pop-up above has taken this press: the title only catches up.
    user->setKeyEventCount(user->getKeyEventLastNum() + 1);
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(requests("systeOutDialog"), 0);
    EXPECT_EQ(user->getKeyEventLastNum(), user->getKeyEventCount());

    keyReleased(EventKeyboard::KeyCode::KEY_SPACE);
    EXPECT_EQ(requests("systeOutDialog"), 0);
    keyPressed(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(requests("systeOutDialog"), 0) << "a key going down does nothing";
    const int count = user->getKeyEventCount();
    keyReleased(EventKeyboard::KeyCode::KEY_BACK);
    keyReleased(EventKeyboard::KeyCode::KEY_BACKSPACE);
    // One request each for back and backspace; the space key and the press going down have added
    // none.
    EXPECT_EQ(requests("systeOutDialog"), 2);
    EXPECT_EQ(user->getKeyEventCount(), count) << "the title never raises the count";
}

// The login answer marks the title as leaving at once, but the scene changes only after a short
// delay: still the title after 0.05 s, the plane selection after 0.15 s. Button events in that gap
// must send nothing.
TEST_F(LogoLayerTest, ALoginAnswerLeadsToTheHubWhileLoadsAreInFlight) {
    // The streams send on every other frame; either phase must leave nothing behind.
    for (int framesIn : {5, 6}) {
        SCOPED_TRACE(framesIn);
        JavaRequestLog::clear();
        LogoLayer* title = openTitle();
        step(framesIn);
        // Without loads still running, the rest of the case would not test requests that outlive
        // the title.
        ASSERT_FALSE(title->isLoadingDone());
        title->doThe360LoginCallback();
        EXPECT_TRUE(title->isLeaving());
        title->do360LoginEvent(nullptr);
        title->moreClickEvent(nullptr);
        title->duihuanClickEvent(nullptr);
        EXPECT_EQ(requests("doThe360Login") + requests("doMoreEvent"), 0) << "leaving";
        stepSeconds(0.05f);
        EXPECT_EQ(runningType(), SCENE_LOGO);
        stepSeconds(0.1f);
        EXPECT_EQ(runningType(), SCENE_PLANE_SELECT);
        EXPECT_EQ(LogoLayer::getCurInstance(), nullptr);

        // The requests the title had in flight complete now and reach nothing (the sanitizer
        // build sees any touch of the gone screen).
        const size_t asked = engine::TextureCache::getInstance()->getTextureCount();
        step(10);
        EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), asked)
            << "no stream went on after the title was gone";
    }
}

TEST_F(LogoLayerTest, TheUpdatePromptOffersOkAndCancel) {
    LogoLayer* title = openTitle();
    title->showUpdateTheGameBox("A new version is out", "unused");
    // The prompt is the child added last, so it is found at the back of the list. It is fetched
    // again for the second prompt because that one is a new box.
    auto* box = dynamic_cast<TipsLayer*>(title->getChildren().back());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->getButton(TipsLayer::kCancelButton)->isVisible());
    box->CanelClickEvent(nullptr);
    EXPECT_EQ(requests("doUpdateTheGameOK") + requests("systeOutDialog"), 0);

    title->showUpdateTheGameBox("A new version is out", "");
    box = dynamic_cast<TipsLayer*>(title->getChildren().back());
    ASSERT_NE(box, nullptr);
    JavaRequestLog::clear();
    box->OkClickEvent(nullptr);
    // OK sends exactly two requests, the update first and the exit dialog second. The size is
    // asserted before indexing so that a missing request fails here instead of reading past the
    // end.
    ASSERT_EQ(JavaRequestLog::calls().size(), 2u);
    EXPECT_EQ(JavaRequestLog::calls()[0].method, "doUpdateTheGameOK");
    EXPECT_EQ(JavaRequestLog::calls()[1].method, "systeOutDialog");
}

}  // namespace
