// Fixture of the hub tests: fresh player data, scene manager, task lists, analytics and
// Java-side request logs per test, the player-side frames and armatures loaded (the hub's preview
// is a real fighter with its wing planes), a player past the tutorial, and the clock at noon of
// a given day so that the local date does not depend on the machine's time zone.
#pragma once

#include <string>

#include "bridge/AttributionKit.h"
#include "bridge/JavaRequests.h"
#include "common/AudioManager.h"
#include "common/TimeHelpers.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Clock.h"
#include "game/common/UserInfoTestFixture.h"
#include "game/plane/PlayerSideFixture.h"
#include "scene/LayerTask.h"
#include "scene/PlaneSelectLayer.h"
#include "scene/SceneManager.h"
#include "scene/TopNodeManager.h"

namespace hubtest {

// Midnight UTC of a few first days of the year.
constexpr double k2025January1 = 1735689600.0;
constexpr double k2026January1 = 1767225600.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kNoon = 43200.0;

class HubTest : public usertest::UserInfoTest {
protected:
    void SetUp() override {
        UserInfoTest::SetUp();
        forgetServices();
        playertest::preloadAsTheTitleDoes();
        AudioManager::getInstance()->setEffectEnable(true);
        setDay(k2026January1 + 180 * kSecondsPerDay);
        UserInfo::getInstance()->setJiaoxueJindu(0);
        // The daily task lists were reset today already.
        UserInfo::getInstance()->dailyTaskDay = _GetSystemTimeTM()->tm_yday;
    }
    void TearDown() override {
        TopNodeManager::doDelete();
        UserInfoTest::TearDown();
    }

    // The clock at noon of the day that starts at `midnightUtc`.
    static void setDay(double midnightUtc) { engine::Clock::getInstance().setFixed(midnightUtc + kNoon); }

    // Switches the game to the hub as the scene manager does, and runs its first frame.
    PlaneSelectLayer* buildHub() {
        SceneManager* scenes = SceneManager::shareSceneManager();
        scenes->setCurScene(SCENE_LOGO);
        scenes->runScene(SCENE_PLANE_SELECT, -1);
        step();
        return PlaneSelectLayer::getCurInstance();
    }

    static int intKey(const char* key) { return UserInfo::getInstance()->getIntegerKeyInfo(key); }
    static void setIntKey(const char* key, int value) { UserInfo::getInstance()->setIntegerUserInfo(key, value); }

    static int javaRequests(const std::string& method) {
        int n = 0;
        for (const KitCall& call : JavaRequestLog::calls()) n += call.method == method;
        return n;
    }
    static long effectsPlayed(const std::string& file) {
        long n = 0;
        for (const auto& call : engine::SimpleAudioEngine::getInstance()->effectCalls()) n += call.file == file;
        return n;
    }
    template <class T>
    static std::vector<T*> childrenOf(engine::Node* parent) {
        std::vector<T*> found;
        for (engine::Node* child : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
        return found;
    }

private:
    static void forgetServices() {
        SceneManager::destroyInstance();
        TaskData::destroyInstance();
        AudioManager::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::SimpleAudioEngine::getInstance()->reset();
        AttributionKit::reset();
        JavaRequestLog::clear();
    }
};

}  // namespace hubtest
