/*
 * Checks the reward tip that TaskFinishTip shows: which of its six slots appear, where they sit,
 * and how a tap hides the tip. Each test builds a reward row, hands it to showTaskRewardTip and
 * reads the nodes back through getTipNode. The tip is static state, so a later call in the same
 * test reuses the node of the first one until resetTaskFinishTip drops it.
 */
#include "scene/TaskFinishTip.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scene/BagFixture.h"

namespace {

class TaskFinishTipTest : public bagtest::BagTest {
protected:
    void SetUp() override {
        bagtest::BagTest::SetUp();
        // Kept in slot order, so frames[slot] is the picture expectShown wants for that slot.
        for (const auto& slot : TaskFinishTip::kSlotNodes) frames.push_back(cacheFrame(slot.frame));
    }

    // The amounts fill slots 0 to 5 in argument order, and a zero leaves its slot hidden: row(500,
    // 0, 10) shows slots 0 and 2.
    static _DailyTaskInfo row(int gold, int energy, int diamonds, int goods1 = 0, int goods2 = 0, int goods3 = 0) {
        _DailyTaskInfo r;
        r.gold = gold;
        r.energy = energy;
        r.diamonds = diamonds;
        r.goodsAmounts[0] = goods1;
        r.goodsAmounts[1] = goods2;
        r.goodsAmounts[2] = goods3;
        return r;
    }
    static engine::Sprite* icon(int slot) {
        // Looked up from the current tip on every call, so no test holds a slot node of a tip that
        // was reset.
        return engine::ui::seek<engine::Sprite>(TaskFinishTip::getTipNode(), TaskFinishTip::kSlotNodes[slot].icon);
    }
    static engine::ui::Text* text(int slot) {
        return engine::ui::seek<engine::ui::Text>(TaskFinishTip::getTipNode(), TaskFinishTip::kSlotNodes[slot].text);
    }
    // Checks a shown slot: place, amount text below it, its picture and scale.
    void expectShown(int slot, float x, float y, const std::string& amount) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(icon(slot)->isVisible());
        ASSERT_TRUE(text(slot)->isVisible());
        EXPECT_FLOAT_EQ(icon(slot)->getPositionX(), x);
        EXPECT_FLOAT_EQ(icon(slot)->getPositionY(), y);
        EXPECT_FLOAT_EQ(text(slot)->getPositionX(), x);
        EXPECT_FLOAT_EQ(text(slot)->getPositionY(), y - 45.f);
        EXPECT_EQ(text(slot)->getString(), amount);
        EXPECT_EQ(icon(slot)->getSpriteFrame(), frames[static_cast<size_t>(slot)]);
        EXPECT_FLOAT_EQ(icon(slot)->getScale(), slot < 3 ? 1.f : 0.6f);
    }
    static void expectHidden(std::initializer_list<int> slots) {
        for (int slot : slots) {
            EXPECT_FALSE(icon(slot)->isVisible()) << slot;
            EXPECT_FALSE(text(slot)->isVisible()) << slot;
        }
    }

    std::vector<engine::SpriteFrame*> frames;
};

TEST_F(TaskFinishTipTest, ShownSlotsFollowTheNumberOfRewards) {
    TaskFinishTip::showTaskRewardTip(row(500, 0, 10));
    engine::Node* tip = TaskFinishTip::getTipNode();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getParent(), scene());
    EXPECT_EQ(tip->getLocalZOrder(), TaskFinishTip::kTipZOrder);
    // Two rewards share one row with the first on the right: gold at 82, diamonds at -82.
    expectShown(0, 82.f, 0.f, "X500");
    expectShown(2, -82.f, 0.f, "X10");
    expectHidden({1, 3, 4, 5});

    // Four rewards: the first two in the lower row.
    TaskFinishTip::showTaskRewardTip(row(1, 2, 3, 2));
    EXPECT_EQ(TaskFinishTip::getTipNode(), tip);
    expectShown(0, -82.f, -60.f, "X1");
    expectShown(1, 82.f, -60.f, "X2");
    expectShown(2, -82.f, 60.f, "X3");
    expectShown(3, 82.f, 60.f, "X2");
    expectHidden({4, 5});

    // Six: the first three in the upper row.
    TaskFinishTip::showTaskRewardTip(row(1, 2, 3, 4, 5, 6));
    const float xs[] = {-116.f, 0.f, 116.f};
    for (int slot = 0; slot < 6; ++slot)
        expectShown(slot, xs[slot % 3], slot < 3 ? 60.f : -60.f, "X" + std::to_string(slot + 1));

    // A single reward is centred even when it uses the last slot.
    TaskFinishTip::showTaskRewardTip(row(0, 0, 0, 0, 0, 7));
    expectShown(5, 0.f, 0.f, "X7");
    expectHidden({0, 1, 2, 3, 4});
}

TEST_F(TaskFinishTipTest, AReusedTipWithNoRewardsHidesEverySlot) {
    TaskFinishTip::showTaskRewardTip(row(500, 20, 10));
    TaskFinishTip::showTaskRewardTip(row(0, 0, 0));
    ASSERT_NE(TaskFinishTip::getTipNode(), nullptr);
    EXPECT_TRUE(TaskFinishTip::getTipNode()->isVisible());
    expectHidden({0, 1, 2, 3, 4, 5});
}

TEST_F(TaskFinishTipTest, ATapHidesTheTipAndTheScreenBelowIsUsableAgain) {
    TaskFinishTip::showTaskRewardTip(row(500, 0, 0));
    step();
    engine::Node* tip = TaskFinishTip::getTipNode();
    tap({240.f, 100.f});
    EXPECT_FALSE(tip->isVisible());
    // The tip takes this tap itself, so the screen below counts none; the same tap counts once the
    // tip is hidden.
    EXPECT_EQ(screenTouches(), 0);
    EXPECT_EQ(tip->getParent(), scene());  // hidden, not removed
    tap({240.f, 100.f});
    EXPECT_EQ(screenTouches(), 1);

    TaskFinishTip::showTaskRewardTip(row(0, 7, 0));
    EXPECT_EQ(TaskFinishTip::getTipNode(), tip);
    EXPECT_TRUE(tip->isVisible());
    expectShown(1, 0.f, 0.f, "X7");

    // The scene switch forgets it: the next tip builds a new one.
    engine::RefPtr<engine::Node> old(tip);
    // The reference in old keeps the node alive past the reset, so its parent can still be read
    // and the next tip cannot land on the same address, which would fail the last check by chance.
    TaskFinishTip::resetTaskFinishTip();
    EXPECT_EQ(TaskFinishTip::getTipNode(), nullptr);
    EXPECT_EQ(old->getParent(), nullptr);
    TaskFinishTip::showTaskRewardTip(row(1, 0, 0));
    EXPECT_NE(TaskFinishTip::getTipNode(), old.get());
}

}  // namespace
