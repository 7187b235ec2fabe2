/*
 * Drives three panels laid over the test screen: a festival panel that tells how much payment a
 * privilege still needs, a feedback box with a cool-down, and a menu of offers with a countdown.
 * Each test adds a panel to the screen, calls its handlers or clicks its widgets, and reads the
 * result from its texts, the log of toasts and the screen's children. A panel counts as closed
 * when the screen no longer holds a child of its type. The log is shared between tests, so the
 * fixture clears it before each one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bridge/JavaRequests.h"
#include "common/ClickSound.h"
#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "engine/layout/Seek.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/common/ScreenTestFixture.h"
#include "scene/DuanwuLayer.h"
#include "scene/KefuLayer.h"
#include "scene/ShenmiMain.h"

namespace {

class SidePanelsTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        JavaRequestLog::clear();
        JsonReader::GetInstance()->regisiterFile(kPaymentTable, kPaymentTableId);
    }
    static constexpr const char* kPaymentTable = "configs/payment_Sheet1.json";
    static constexpr int kPaymentTableId = 15;
    template <class T>
    int onScreen() const {
        int n = 0;
        // Looks at direct children only, which is where the tests add their panels; the comparison
        // adds 1 or 0.
        for (engine::Node* child : screen()->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }
};

TEST_F(SidePanelsTest, TheFestivalPanelTellsWhatThePrivilegeStillNeeds) {
    // The privilege begins at exactly 60. Below it the text names the rest with one decimal: 60 -
    // 12.5 gives 47.5. For 59.9 the float difference is slightly under 0.1 and is still shown as
    // 0.1.
    const struct {
        float paid;
        const char* text;
    } cases[] = {
        {0.f, "活动期间您共充值0.0元，还需60.0元即可拥有3倍奖励特权"},
        {12.5f, "活动期间您共充值12.5元，还需47.5元即可拥有3倍奖励特权"},
        {59.9f, "活动期间您共充值59.9元，还需0.1元即可拥有3倍奖励特权"},
        {60.f, "您已拥有3倍奖励特权！！"},
        {250.f, "您已拥有3倍奖励特权！！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paid);
        EXPECT_EQ(DuanwuLayer::payText(c.paid), c.text);
    }

    // The panel shows the amount the store holds, swallows touches and closes with the click.
    DuanwuLayer* panel = DuanwuLayer::create();
    screen()->addChild(panel);
    // The search starts at the panel's last child, which holds the text.
    auto* text = engine::ui::seek<engine::ui::Text>(panel->getChildren().back(), DuanwuLayer::kPayText);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), DuanwuLayer::payText(0.f));
    tap(engine::Vec2{100.f, 100.f});
    EXPECT_EQ(screenTouches(), 0);
    ASSERT_TRUE(clickWidget(DuanwuLayer::kCloseButton, panel));
    EXPECT_EQ(onScreen<DuanwuLayer>(), 0);
    EXPECT_EQ(effectsPlayed(kClickSoundFile), 1);
}

TEST_F(SidePanelsTest, TheFeedbackBoxRefusesEmptyTextAndCoolsDownFor30SecondsAfterASubmit) {
    KefuLayer* box = KefuLayer::create();
    screen()->addChild(box);
    engine::ui::TextField* field = box->getTextField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(box->getSearchPathEntry().empty(), false);

    // Empty text gets a toast and starts no cool-down: the submit right after it goes through.
    box->okClickEvent(nullptr);
    EXPECT_EQ(JavaRequestLog::toasts(), std::vector<std::string>{KefuLayer::kEmptyToast});

    field->setString("the boss is too hard");
    box->okClickEvent(nullptr);
    // An emptied field is the sign of an accepted submit; a refused one leaves the text in place.
    EXPECT_EQ(field->getString(), "");
    EXPECT_TRUE(box->isCoolingDown());

    // 29 seconds are still inside the 30 of the cool-down, so this submit is refused.
    stepSeconds(29.f);
    field->setString("and the music is loud");
    box->okClickEvent(nullptr);
    EXPECT_EQ(field->getString(), "and the music is loud") << "the text is kept during the cool-down";
    EXPECT_EQ(JavaRequestLog::toasts().back(), KefuLayer::kTooFrequentToast);

    // 29 + 1.1 makes 30.1 seconds since the accepted submit. The refused attempt in between did
    // not start the wait again.
    stepSeconds(1.1f);
    EXPECT_FALSE(box->isCoolingDown());
    box->okClickEvent(nullptr);
    EXPECT_EQ(field->getString(), "");
    // One toast for the empty text and one for the early submit; the accepted submits add none to
    // this list.
    EXPECT_EQ(JavaRequestLog::toasts().size(), 2u);

    // A new box starts without the cool-down of the last one.
    ASSERT_TRUE(clickWidget(KefuLayer::kCloseButton, box));
    EXPECT_EQ(onScreen<KefuLayer>(), 0);
    KefuLayer* next = KefuLayer::create();
    screen()->addChild(next);
    EXPECT_FALSE(next->isCoolingDown());
}

TEST_F(SidePanelsTest, TheMysteryMenuBuysOnlyWhileTheOfferRunsAndShowsItsCountdown) {
    UserInfo* user = UserInfo::getInstance();
    user->shenmiOpen = false;
    user->shenmiTimeText = "00:00:00";
    ShenmiMain* menu = ShenmiMain::create();
    screen()->addChild(menu);
    ASSERT_NE(menu->getCountdownLabel(), nullptr);
    EXPECT_EQ(menu->getCountdownLabel()->getString(), "00:00:00");
    // The label must follow the stored text while the menu is open, without the menu being created
    // again.
    user->shenmiTimeText = "01:02:03";
    stepSeconds(0.25f);
    EXPECT_EQ(menu->getCountdownLabel()->getString(), "01:02:03");

    menu->shenmi0BuyClickEvent(nullptr);
    EXPECT_EQ(onScreen<ShenmiMain>(), 1) << "nothing while the offer flag is clear";

    // The back key closes the menu with the click.
    keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(onScreen<ShenmiMain>(), 0);
    EXPECT_EQ(effectsPlayed(kClickSoundFile), 1);
    menu = ShenmiMain::create();
    screen()->addChild(menu);

    user->shenmiOpen = true;
    // Marks each set as bought, which brings the count of unbought sets to 0. With the offer flag
    // set, that count is the reason left for the refusal below.
    user->jizuGiftState.assign(UserInfo::kJizuPairs, "1");
    ASSERT_EQ(user->getJizuNoBuyCount(), 0);
    menu->shenmi2BuyClickEvent(nullptr);
    EXPECT_EQ(onScreen<ShenmiMain>(), 1) << "the set pack needs an unbought set";
    menu->shenmi0BuyClickEvent(nullptr);
    EXPECT_EQ(onScreen<ShenmiMain>(), 0) << "the menu goes when it opens an offer";
    const auto& children = screen()->getChildren();
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](engine::Node* n) { return n->getLocalZOrder() == ShenmiMain::kOfferZOrder; }),
              1)
        << "the offer opens on the menu's parent";

}

}  // namespace
