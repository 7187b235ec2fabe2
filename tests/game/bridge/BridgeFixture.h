// Fixture of the Java-side bridge tests: a fresh engine and player-data store per test with the
// saved state loaded, the shipped payment table registered, no purchase pending, a fake JNI
// environment, and helpers to open a screen (kept alive until closed or the test ends).
#pragma once

#include <vector>

#include "FakeJni.h"
#include "bridge/JavaRequests.h"
#include "bridge/PendingPurchases.h"
#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/base/Ref.h"
#include "offers/PushManager.h"
#include "scene/PlaneLevelUpLogicManager.h"
#include "scene/Revive.h"
#include "support/EngineFixture.h"

namespace bridgetest {

constexpr int kLevelUpTableId = 8;
constexpr int kPaymentTableId = 15;
constexpr const char* kPaymentTable = "configs/payment_Sheet1.json";

class BridgeTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        JsonReader::GetInstance()->regisiterFile(PlaneLevelUpLogicManager::kLevelUpTableFile,
                                                 kLevelUpTableId);
        JsonReader::GetInstance()->regisiterFile(kPaymentTable, kPaymentTableId);
        UserInfo::getInstance()->readUserData();
        // Only what the test asks for counts: the set-up's own requests are forgotten.
        JavaRequestLog::clear();
        scene = engine::Scene::create();
        runScene(scene);
    }
    void TearDown() override {
        PushManager* offers = PushManager::getInstance();
        offers->setPushCloseCallBack(nullptr);
        offers->pushCloseClickEvent();
        if (Revive::getInstance()->isShown()) Revive::getInstance()->doGiveup();
        closeScreens();
        testkit::EngineTest::TearDown();
    }

    // Creates a screen on the running scene; it stays until closeScreens() or the test's end.
    template <class Screen>
    Screen* open() {
        Screen* screen = Screen::create();
        scene->addChild(screen);
        screens.emplace_back(screen);
        return screen;
    }
    // Removes every opened screen from the scene, as closing them would.
    void closeScreens() {
        for (engine::RefPtr<engine::Node>& screen : screens) screen->removeFromParent();
        screens.clear();
        engine::AutoreleasePool::getInstance().clear();
    }
    engine::Scene* runningScene() const { return scene; }

    static const JsonReader::mallData* paymentRecord(int id) {
        return static_cast<const JsonReader::mallData*>(
            JsonReader::GetInstance()->getDataByFileNameAndId(kPaymentTable, id));
    }
    static UserInfo* user() { return UserInfo::getInstance(); }
    static int diamonds() { return user()->getUserDiamond(); }
    static int storedDiamonds() { return user()->getIntegerKeyInfo(userkey::kDiamondNum); }

    // Opens an offer pop-up selling `recordId` on the running scene; counts its close callbacks.
    void openOffer(int recordId) {
        engine::Node* popup = engine::Node::create();
        runningScene()->addChild(popup);
        PushManager::getInstance()->openPopup(popup, paymentRecord(recordId), 1);
        PushManager::getInstance()->setPushCloseCallBack(
            [this](bool bought) { (bought ? boughtCloses : notBoughtCloses)++; });
    }

    fakejni::FakeJni jni;
    int boughtCloses = 0;
    int notBoughtCloses = 0;

private:
    engine::Scene* scene = nullptr;
    std::vector<engine::RefPtr<engine::Node>> screens;
};

}  // namespace bridgetest
