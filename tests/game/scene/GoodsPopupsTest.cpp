/*
 * Covers two pop-ups built on the same goods panel: one that only shows goods, and one for a bag
 * slot that can also sell or use what the slot holds. The bag tests fill the slots, open the
 * pop-up with `openProp`, call its handlers and then compare gold, energy, stamina, slots, top bar
 * labels and toasts. Pop-ups take themselves off the screen when they close, so tests hold a
 * reference to those they inspect afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ClickSound.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scene/BagFixture.h"
#include "scene/BagPropInfoLayer.h"
#include "scene/GoodsInfoLayer.h"
#include "scene/GoodsPanel.h"

namespace {

using bag::Slot;
using bagtest::kChip;
using bagtest::kCrystal;
using bagtest::kEnergyPack;
using bagtest::kMedal;
using bagtest::kPlate;
using bagtest::kStaminaPotion;

class GoodsPopupsTest : public bagtest::BagTest {
protected:
    template <class T>
    static T* panelNode(engine::Node* root, const char* name) {
        return goodspanel::find<T>(root, name);
    }
    // A bag item pop-up over the screen for a slot, with a close callback that counts.
    BagPropInfoLayer* openProp(int slot) {
        BagPropInfoLayer* popup = BagPropInfoLayer::create(slot);
        // Returns before `held` is touched, so after a failed creation `held` still refers to the
        // previous pop-up.
        if (!popup) return nullptr;
        screen()->addChild(popup, 2);
        // `closes` and `tips` add up over all pop-ups of a test; one that opens several has to
        // reset them itself.
        popup->setCloseCallback([this](engine::Node*) { ++closes; });
        // Only the tip's text is recorded. The function passed with it is dropped and never run.
        popup->setTipBoxCallback([this](const char* text, std::function<void()>) { tips.push_back(text); });
        // Keeps the pop-up alive after it leaves its parent, which `isOpen` and repeated handler
        // calls rely on. The previously held one is released here.
        held.reset(popup);
        step();
        return popup;
    }
    bool isOpen() const { return held && held->getParent() != nullptr; }

    engine::RefPtr<engine::Node> held;
    int closes = 0;
    std::vector<std::string> tips;
};

TEST_F(GoodsPopupsTest, TheGoodsPanelShowsTheGoodsAndItsIconReplacesThePlaceholder) {
    // The frame has to be in the cache before the pop-up is created, since the panel is built with
    // its icon at that point.
    engine::SpriteFrame* icon = cacheFrame("crystal.png");
    GoodsInfoLayer* popup = GoodsInfoLayer::create(kCrystal);
    ASSERT_NE(popup, nullptr);
    screen()->addChild(popup, 2);
    engine::Node* root = popup->getLayout();
    engine::Node* panel = engine::ui::seek<engine::Node>(root, goodspanel::kPanel);
    EXPECT_EQ(panelNode<engine::ui::Text>(root, goodspanel::kNameText)->getString(), "crystal");
    EXPECT_EQ(panelNode<engine::ui::Text>(root, goodspanel::kDescriptionText)->getString(), "crystal first");
    EXPECT_EQ(panelNode<engine::ui::Text>(root, goodspanel::kDescription2Text)->getString(), "crystal second");
    EXPECT_FALSE(panelNode<engine::ui::Button>(root, goodspanel::kFirstButton)->isVisible());
    EXPECT_FALSE(panelNode<engine::ui::Button>(root, goodspanel::kSecondButton)->isVisible());
    EXPECT_EQ(panel->findDescendantByName(goodspanel::kPlaceholderIcon), nullptr);
    engine::Sprite* shown = nullptr;
    // The icon is recognised by its frame, because the panel may have other sprites among its
    // children.
    for (engine::Node* child : panel->getChildren())
        if (auto* s = dynamic_cast<engine::Sprite*>(child); s && s->getSpriteFrame() == icon) shown = s;
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->getScale(), 0.6f);
    // The icon sits 128 points left of the panel's centre and 60 above it, so the check holds for
    // a panel of any size.
    EXPECT_FLOAT_EQ(shown->getPositionX(), panel->getContentSize().width / 2.f - 128.f);
    EXPECT_FLOAT_EQ(shown->getPositionY(), panel->getContentSize().height / 2.f + 60.f);
}

TEST_F(GoodsPopupsTest, TheGoodsInfoPopUpTakesEveryTouchAndATapClosesIt) {
    GoodsInfoLayer* popup = GoodsInfoLayer::create(kPlate);
    screen()->addChild(popup, 2);
    // Without this reference the pop-up could be destroyed on closing, and reading its parent
    // below would touch freed memory.
    engine::RefPtr<GoodsInfoLayer> keep(popup);
    step();
    tap({30.f, 30.f});
    EXPECT_EQ(popup->getParent(), nullptr);
    // The tap closed the pop-up without also reaching the screen underneath.
    EXPECT_EQ(screenTouches(), 0);

    GoodsInfoLayer* second = GoodsInfoLayer::create(kPlate);
    screen()->addChild(second, 2);
    engine::RefPtr<GoodsInfoLayer> keepSecond(second);
    step();
    ASSERT_TRUE(clickWidget(goodspanel::kCloseButton, second->getLayout()));
    EXPECT_EQ(second->getParent(), nullptr);
    // This pop-up's close button is silent, unlike the bag item pop-up's, which plays one click.
    EXPECT_EQ(effectsPlayed(kClickSoundFile), 0);
    // A goods id the catalogue does not hold shows empty texts.
    GoodsInfoLayer* unknown = GoodsInfoLayer::create(500);
    ASSERT_NE(unknown, nullptr);
    screen()->addChild(unknown, 2);
    EXPECT_EQ(panelNode<engine::ui::Text>(unknown->getLayout(), goodspanel::kNameText)->getString(), "");
}

TEST_F(GoodsPopupsTest, TheBagItemPopUpHidesItsActionsAndClosesOnATap) {
    setSlots({{kChip, 4}});
    BagPropInfoLayer* popup = openProp(0);
    ASSERT_NE(popup, nullptr);
    engine::Node* root = popup->getLayout();
    EXPECT_FALSE(panelNode<engine::ui::Button>(root, goodspanel::kFirstButton)->isVisible());
    EXPECT_FALSE(panelNode<engine::ui::Button>(root, goodspanel::kSecondButton)->isVisible());
    EXPECT_EQ(panelNode<engine::ui::Text>(root, goodspanel::kNameText)->getString(), "chip");

    // Its first description sits 20 points lower than the goods information pop-up's.
    GoodsInfoLayer* info = GoodsInfoLayer::create(kChip);
    // Both pop-ups show the same goods, so the difference in position comes from the kind of
    // pop-up and not from the text.
    screen()->addChild(info, 1);
    EXPECT_FLOAT_EQ(panelNode<engine::ui::Text>(root, goodspanel::kDescriptionText)->getPositionY(),
                    panelNode<engine::ui::Text>(info->getLayout(), goodspanel::kDescriptionText)->getPositionY() - 20.f);

    tap({30.f, 30.f});
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(screenTouches(), 0);
    EXPECT_EQ(effectsPlayed(kClickSoundFile), 0);
    // Closing by a tap neither sells nor uses anything: all 4 chips are still there.
    EXPECT_EQ(slots(), (std::vector<Slot>{{kChip, 4}}));

    openProp(0);
    ASSERT_TRUE(clickWidget(goodspanel::kCloseButton, held.get()));
    EXPECT_FALSE(isOpen());
    // Still silent after the tap above, the sound count is 1 now, so only the button plays the
    // click.
    EXPECT_EQ(effectsPlayed(kClickSoundFile), 1);
}

TEST_F(GoodsPopupsTest, SellingTakesOneUnitForOnePrice) {
    showBar();
    struct SellCase {
        const char* name;
        Slot before;
        Slot after;
        int price;
    };
    // An emptied slot reads {-1, 0}. Plates go down one at a time, from 5 to 4, whereas the medal
    // slot is emptied at once although it says 3, and still brings in only 300.
    const SellCase cases[] = {
        {"one of a stack", {kPlate, 5}, {kPlate, 4}, bagtest::kPlatePrice},
        {"the last unit leaves a hole", {kPlate, 1}, {-1, 0}, bagtest::kPlatePrice},
        {"goods that never stack empty their slot", {kMedal, 3}, {-1, 0}, 300},
    };
    for (const SellCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The goods to sell sit in slot 1 behind a chip, so a sale that ignored the slot number
        // would show up.
        setSlots({{kChip, 1}, c.before});
        UserInfo* user = UserInfo::getInstance();
        const int gold = user->getUserGold();
        JavaRequestLog::clear();
        BagPropInfoLayer* popup = openProp(1);
        popup->sellClickEvent(nullptr);
        popup->sellClickEvent(nullptr);  // a second tap before it is gone does nothing
        EXPECT_EQ(user->getUserGold(), gold + c.price);
        EXPECT_EQ(barLabel(TopNodeManager::kGoldLabel), std::to_string(gold + c.price));
        EXPECT_EQ(bag::readSlot(1), c.after);
        // An emptied slot still counts: the bag keeps its length of 2, and later slots would keep
        // their numbers.
        EXPECT_EQ(bag::count(), 2);
        EXPECT_EQ(JavaRequestLog::toasts(), (std::vector<std::string>{BagPropInfoLayer::kSoldToast}));
        EXPECT_FALSE(isOpen());
    }
}

TEST_F(GoodsPopupsTest, UsingGoodsPaysEnergyOrFillsStamina) {
    UserInfo* user = UserInfo::getInstance();
    // Saved just now, so that the new bar recovers nothing and shows a part-filled bar.
    user->setIntegerUserInfo(userkey::kStaminaNum, 37);
    user->setIntegerUserInfo(userkey::kStaminaSaveTime, static_cast<int>(_GetSystemTimeLong()));
    showBar();
    // Confirms a part-filled bar at the start, so that the fill of 100 after the potion is a real
    // change.
    ASSERT_FLOAT_EQ(staminaFill(), 37.f);
    struct UseCase {
        const char* name;
        int goods;
        int staminaBefore;
        bool consumed;
        int staminaAfter;
        int energyGain;
        bool tip;
    };
    // The energy pack adds 5000 energy and leaves stamina alone. The potion fills stamina up to
    // 100 whatever it was, here from 37, and is kept with a tip if stamina is already full. Goods
    // of no use are kept too, but without a tip.
    const UseCase cases[] = {
        {"energy pack", kEnergyPack, 37, true, 37, 5000, false},
        {"stamina below full", kStaminaPotion, 37, true, 100, 0, false},
        {"stamina already full", kStaminaPotion, 100, false, 100, 0, true},
        {"goods of no use", kCrystal, 37, false, 37, 0, false},
    };
    for (const UseCase& c : cases) {
        SCOPED_TRACE(c.name);
        setSlots({{c.goods, 3}});
        user->setIntegerUserInfo(userkey::kStaminaNum, c.staminaBefore);
        const int energy = user->getUserEnergy();
        // The tips and the close count would otherwise carry over from the case before.
        tips.clear();
        closes = 0;
        JavaRequestLog::clear();
        BagPropInfoLayer* popup = openProp(0);
        popup->useClickEvent(nullptr);
        // The second call must have no effect: if it counted, a consumed stack of 3 would end at 1
        // instead of 2.
        popup->useClickEvent(nullptr);
        EXPECT_EQ(bag::readSlot(0), (Slot{c.goods, c.consumed ? 2 : 3}));
        EXPECT_EQ(user->getIntegerKeyInfo(userkey::kStaminaNum), c.staminaAfter);
        EXPECT_EQ(user->getUserEnergy(), energy + c.energyGain);
        if (c.energyGain) {
            EXPECT_EQ(barLabel(TopNodeManager::kEnergyLabel), std::to_string(energy + c.energyGain));
        }
        if (c.goods == kStaminaPotion && c.consumed) {
            EXPECT_EQ(staminaLabel(), "100");
            EXPECT_FLOAT_EQ(staminaFill(), 100.f);
        }
        EXPECT_EQ(tips, c.tip ? std::vector<std::string>{BagPropInfoLayer::kStaminaFullTip}
                              : std::vector<std::string>{});
        // The toast goes with consumption, so the refused potion and the useless goods show none.
        EXPECT_EQ(JavaRequestLog::toasts().size(), c.consumed ? 1u : 0u);
        EXPECT_FALSE(isOpen());
        // The pop-up closes even when nothing was used, and two calls still run the close callback
        // only once.
        EXPECT_EQ(closes, 1);
    }
}

}  // namespace
