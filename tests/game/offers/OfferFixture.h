// Fixture of the offer tests: the bridge fixture (player data loaded, the shipped payment
// table, no purchase pending, a running scene) with every push-config switch on, consumer
// group 0, offers allowed, and no offer or overlay left over from another test.
#pragma once

#include <string>
#include <vector>

#include "bridge/JavaBridge.h"
#include "common/File/JsonSave.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/ui/Button.h"
#include "engine/2d/Layer.h"
#include "engine/base/Log.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "game/bridge/BridgeFixture.h"
#include "offers/PushManager.h"
#include "offers/PushScene.h"

namespace offertest {

// The shipped push configuration: group bounds 30 and 100, every switch on.
constexpr int kSwitchesOn[_PushConfigInfo::kValues] = {30, 100, 0, 1, 1, 1, 1, 0, 1, 1,
                                                       1,  1,   0, 0, 0, 0, 0, 0, 0};

class OfferTest : public bridgetest::BridgeTest {
protected:
    void SetUp() override {
        bridgetest::BridgeTest::SetUp();
        for (int i = 0; i < _PushConfigInfo::kValues; ++i) setPushConfig(i, kSwitchesOn[i]);
        user()->setGonsumerGroups(0);
        user()->setIsLevelAllow(true);
        engine::resetAssertFailureCount();
    }
    void TearDown() override {
        PushScene* overlays = PushScene::getInstance();
        if (overlays->isScenePushed()) overlays->doDaojuGiveup();
        bridgetest::BridgeTest::TearDown();
        _PushConfigInfo& config = Singleton<JsonSave>::Ptr()->pushConfigInfo;
        config = _PushConfigInfo{};
        config.values[0] = JsonSave::kPushConfigUnread;
    }

    static void setPushConfig(int value, int to) {
        Singleton<JsonSave>::Ptr()->pushConfigInfo.values[value] = to;
    }
    static PushManager* offers() { return PushManager::getInstance(); }
    // The layout of the open pop-up (tag 11), or null.
    static engine::Node* openLayout() {
        engine::Node* popup = offers()->getOpenPopup();
        return popup ? popup->getChildByTag(PushManager::kLayoutTag) : nullptr;
    }
    static std::string text(const char* name) {
        auto* t = engine::ui::find<engine::ui::Text>(openLayout(), name);
        return t ? t->getString() : "(none)";
    }
    static std::string digits(const char* name) {
        auto* t = engine::ui::find<engine::ui::TextAtlas>(openLayout(), name);
        return t ? t->getString() : "(none)";
    }
    // Marks the ownership of fighter and wing plane n and rebuilds the wingman-set list, as
    // reading the player data would.
    static void ownPair(int n, bool plane, bool wing) {
        user()->setBoolUserInfo(userKeyFor(userkey::kPlaneState, n).c_str(), plane);
        user()->setBoolUserInfo(userKeyFor(userkey::kWingState, n).c_str(), wing);
        user()->refreshJizuGiftState();
    }
    // Counts the close callbacks of the offer just opened.
    void countCloses() {
        offers()->setPushCloseCallBack([this](bool bought) { (bought ? boughtCloses : notBoughtCloses)++; });
    }
};

// Takes a payment record out of the table for the life of this object (its id is changed, as
// a table without that row would be), and puts it back.
class RecordRemoved {
public:
    explicit RecordRemoved(int id)
        : record(static_cast<JsonReader::mallData*>(
              JsonReader::GetInstance()->getDataByFileNameAndId(bridgetest::kPaymentTable, id))),
          id(id) {
        if (record) record->id = kAbsentId;
    }
    ~RecordRemoved() {
        if (record) record->id = id;
    }
    RecordRemoved(const RecordRemoved&) = delete;
    RecordRemoved& operator=(const RecordRemoved&) = delete;

private:
    static constexpr int kAbsentId = -999;
    JsonReader::mallData* record;
    int id;
};

}  // namespace offertest
