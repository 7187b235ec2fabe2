// Fixture of the friend screens' tests: a screen fixture with the Java-side request log cleared,
// the task lists forgotten, the answer target at none, and helpers for friend records, the
// requests made and the toasts shown.
#pragma once

#include <string>
#include <vector>

#include "bridge/JavaRecords.h"
#include "bridge/JavaRequests.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextAtlas.h"
#include "game/common/ScreenTestFixture.h"
#include "scene/LayerTask.h"
#include "scene/SceneManager.h"
#include "scene/TopNodeManager.h"

namespace friendtest {

class FriendTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        screentest::ScreenTest::SetUp();
        TaskData::destroyInstance();
        SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_NONE);
        JavaRequestLog::clear();
    }
    void TearDown() override {
        if (bar) bar->release();
        screentest::ScreenTest::TearDown();
    }

    static _UserShowInfo profile(int userId, const std::string& name = "P", int power = 0) {
        return _UserShowInfo{userId, name, 0, 1, 0, 1, power, ""};
    }
    static UserInfo* user() { return UserInfo::getInstance(); }
    static bool flag(const char* format, int userId) {
        return user()->getboolKeyInfo(userKeyFor(format, userId).c_str());
    }
    // The requests made of the Java side with this method, each as its arguments.
    static std::vector<std::vector<std::string>> requests(const std::string& method) {
        std::vector<std::vector<std::string>> found;
        for (const KitCall& call : JavaRequestLog::calls())
            if (call.method == method) found.push_back(call.args);
        return found;
    }
    static std::vector<std::string> toasts() { return JavaRequestLog::toasts(); }
    // A current top bar with its gold and stamina labels bound.
    TopNodeManager* showBar() {
        bar = TopNodeManager::create();
        bar->retain();
        TopNodeManager::setCurInstance(bar);
        gold = engine::ui::TextAtlas::create();
        stamina = engine::Label::create();
        bar->addChild(gold);
        bar->addChild(stamina);
        bar->setTxtGold(gold);
        bar->setTxtTili(stamina);
        return bar;
    }
    std::string barGold() const { return gold->getString(); }
    std::string barStamina() const { return stamina->getString(); }
    static UserInfoLayer target() { return SceneManager::shareSceneManager()->getUserInfoShowLayer(); }

private:
    TopNodeManager* bar = nullptr;
    engine::ui::TextAtlas* gold = nullptr;
    engine::Label* stamina = nullptr;
};

}  // namespace friendtest
