// Fixture of the task and bag tests: the screen fixture plus a small goods catalogue in place
// of the shipped one, an empty bag, fresh task lists and reward tip, and empty analytics and
// Java-side request logs.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "bridge/AttributionKit.h"
#include "bridge/JavaRequests.h"
#include "common/File/JsonSave.h"
#include "common/TimeHelpers.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/quantitative/GoodsDatabase.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextAtlas.h"
#include "game/common/ScreenTestFixture.h"
#include "scene/BagStorage.h"
#include "scene/LayerTask.h"
#include "scene/TaskFinishTip.h"
#include "scene/TopNodeManager.h"

namespace bagtest {

// Goods of the fixture catalogue (its position is the id).
constexpr int kEnergyPack = 3;    // limit 99, sells for 100
constexpr int kStaminaPotion = 4; // limit 99, sells for 100
constexpr int kChip = 5;          // limit 99, sells for 20
constexpr int kMedal = 6;         // limit 1: never stacks; sells for 300
constexpr int kCrystal = 7;       // limit 99, sells for 200
constexpr int kPlate = 8;         // limit 99, sells for 10
constexpr int kPlatePrice = 10;

inline std::vector<_GoodsInfo> fixtureGoods() {
    auto goods = [](int id, int kind, int limit, int price, const char* name) {
        _GoodsInfo g;
        g.id = id;
        g.kind = kind;
        g.stackLimit = limit;
        g.price = price;
        g.name = name;
        g.icon = std::string(name) + ".png";
        g.description = std::string(name) + " first";
        g.description2 = std::string(name) + " second";
        return g;
    };
    return {goods(0, 0, 1, 0, "gold"),          goods(1, 0, 1, 0, "energy"),
            goods(2, 0, 1, 0, "diamond"),       goods(kEnergyPack, 1, 99, 100, "energy_pack"),
            goods(kStaminaPotion, 1, 99, 100, "stamina_potion"),
            goods(kChip, 2, 99, 20, "chip"),    goods(kMedal, 2, 1, 300, "medal"),
            goods(kCrystal, 2, 99, 200, "crystal"), goods(kPlate, 2, 99, kPlatePrice, "plate")};
}

class BagTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        screentest::ScreenTest::SetUp();
        Singleton<JsonSave>::Ptr()->goodsInfo = fixtureGoods();
        GoodsDatabase::destroyInstance();
        TaskData::destroyInstance();
        TaskFinishTip::resetTaskFinishTip();
        AttributionKit::reset();
        JavaRequestLog::clear();
        // The daily check has run today already, unless a test says otherwise.
        UserInfo::getInstance()->dailyTaskDay = today();
    }
    void TearDown() override {
        TopNodeManager::doDelete();
        screentest::ScreenTest::TearDown();
    }

    static int today() { return _GetSystemTimeTM()->tm_yday; }

    // A current top bar on the screen, bound to a header of a missing layout (lenient: every
    // label the bar names exists in it).
    TopNodeManager* showBar() {
        TopNodeManager::doDelete();
        TopNodeManager::setCurInstance(TopNodeManager::create());
        TopNodeManager* bar = TopNodeManager::getCurInstance();
        screen()->addChild(bar);
        header = engine::LayoutReader::createNode("test_header.csb");
        screen()->addChild(header);
        bar->setCurTopNodeListen(header);
        return bar;
    }
    // The text of one of the header's currency labels (TopNodeManager::kGoldLabel and so on).
    std::string barLabel(const char* name) const {
        return engine::ui::seek<engine::ui::TextAtlas>(header, name)->getString();
    }
    // The stamina label on the header's stamina bar, and the bar's fill.
    static std::string staminaLabel() { return TopNodeManager::getCurInstance()->getTxtTili()->getString(); }
    float staminaFill() const {
        return engine::ui::seek<engine::ui::LoadingBar>(header, TopNodeManager::kStaminaBar)->getPercent();
    }

    // Replaces the bag's list with these slots.
    static void setSlots(const std::vector<bag::Slot>& slots) {
        for (size_t i = 0; i < slots.size(); ++i) bag::writeSlot(static_cast<int>(i), slots[i]);
        bag::setCount(static_cast<int>(slots.size()));
    }
    // The slots below the count.
    static std::vector<bag::Slot> slots() { return slotsUpTo(bag::count()); }
    static std::vector<bag::Slot> slotsUpTo(int end) {
        std::vector<bag::Slot> list;
        for (int i = 0; i < end; ++i) list.push_back(bag::readSlot(i));
        return list;
    }

    // Caches a sprite frame under a name, so that a test can tell which frame a sprite shows.
    static engine::SpriteFrame* cacheFrame(const std::string& name, float w = 64.f, float h = 64.f) {
        auto* frame = engine::SpriteFrame::create(name, engine::Rect{0.f, 0.f, w, h});
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        return frame;
    }

    static int intKey(const std::string& key) {
        return UserInfo::getInstance()->getIntegerKeyInfo(key.c_str());
    }
    static void setIntKey(const std::string& key, int value) {
        UserInfo::getInstance()->setIntegerUserInfo(key.c_str(), value);
    }

    engine::Node* header = nullptr;
};

}  // namespace bagtest

namespace bag {
inline bool operator==(const Slot& a, const Slot& b) { return a.id == b.id && a.amount == b.amount; }
inline std::ostream& operator<<(std::ostream& out, const Slot& s) {
    return out << "(" << s.id << ", " << s.amount << ")";
}
}  // namespace bag
