/*
 * Checks the daily sign-in across the hub and its pop-up under a fixed local date. Building the
 * hub compares the last claim with today, restarts the reward ladder after a gap and hides the
 * badge if today is already claimed. The pop-up opened from it pays the current step, records the
 * date and moves the ladder on. The two sides meet in the user data, held in memory and in the
 * store, so a test must set the date and the last claim before it builds the hub.
 */
#include "scene/LayerDengLuJiangLi.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "common/ClickSound.h"
#include "engine/base/Clock.h"
#include "engine/ui/Button.h"
#include "game/scene/BagFixture.h"
#include "scene/PlaneSelectLayer.h"

namespace {

// The hub with its sign-in badge, and the sign-in pop-up opened from it, at a fixed local date.
class SignInTest : public bagtest::BagTest {
protected:
    void SetUp() override {
        BagTest::SetUp();
        setToday(2026, 3, 15);
    }

    // Noon of that local date (month 1-12), so that the day is the same in every time zone rule.
    static void setToday(int year, int month, int day) {
        std::tm date{};
        date.tm_year = year - 1900;
        date.tm_mon = month - 1;
        date.tm_mday = day;
        date.tm_hour = 12;
        // A negative value lets mktime work out for itself whether daylight saving applies on that
        // date.
        date.tm_isdst = -1;
        engine::Clock::getInstance().setFixed(static_cast<double>(std::mktime(&date)));
    }
    static std::pair<int, int> today() {
        const struct tm* now = _GetSystemTimeTM();
        // Years count from 1900 and days from 0, the same form the claim is stored in: 15 March
        // 2026 is {126, 73}, as 31 + 28 + 14 = 73.
        return {now->tm_year, now->tm_yday};
    }
    // The last claim, in memory and in the store, as the title screen would have loaded it.
    static void setLastClaim(int yearsSince1900, int dayOfYear) {
        UserInfo* user = UserInfo::getInstance();
        user->preDengluYear = yearsSince1900;
        user->preDengluDay = dayOfYear;
        setIntKey(userkey::kPreDengluYear, yearsSince1900);
        setIntKey(userkey::kPreDengluDay, dayOfYear);
    }

    // The hub's build hides its sign-in badge whatever the date; the badge is shown again here
    // so that the sign-in check run once more shows what it hides.
    PlaneSelectLayer* buildHub() {
        // Each call builds a new hub, and hub and badge then point to the latest one. The badge is
        // shown before the check runs, since the check is only relied on to hide it.
        hub = PlaneSelectLayer::create();
        screen()->addChild(hub);
        badge = engine::ui::seek<engine::Node>(hub->getRoot(), PlaneSelectLayer::kSignInBadge);
        badge->setVisible(true);
        hub->setDenglujiangli();
        return hub;
    }
    LayerDengLuJiangLi* openSignIn() {
        hub->doQiandaoClick(nullptr);
        return shownSignIn();
    }
    // Returns null when no pop-up is open, which the tests also use to prove that it has closed.
    LayerDengLuJiangLi* shownSignIn() const {
        for (engine::Node* child : hub->getChildren())
            if (auto* popup = dynamic_cast<LayerDengLuJiangLi*>(child)) return popup;
        return nullptr;
    }
    static bool markShown(LayerDengLuJiangLi* popup, int step) {
        const std::string name = LayerDengLuJiangLi::kStepMarkPrefix + std::to_string(step);
        // The step must be 0 to kSteps - 1, because the mark is used without a null check.
        return engine::ui::seek<engine::Node>(popup->getLayout(), name)->isVisible();
    }

    PlaneSelectLayer* hub = nullptr;
    engine::Node* badge = nullptr;
};

TEST_F(SignInTest, TheFirstClaimPaysTheFirstStepAndHidesTheBadge) {
    buildHub();
    EXPECT_TRUE(badge->isVisible());
    LayerDengLuJiangLi* popup = openSignIn();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), PlaneSelectLayer::kPopupZOrder);
    EXPECT_TRUE(popup->getClaimButton()->isVisible());
    EXPECT_FALSE(popup->getCloseButton()->isVisible()) << "only a claim leaves an open day";
    EXPECT_FALSE(popup->getCloseButton()->isEnabled());
    for (int step = 0; step < LayerDengLuJiangLi::kSteps; ++step) EXPECT_FALSE(markShown(popup, step));

    // The bar has to exist before the claim, so that its gold label can be seen to follow the
    // payment.
    showBar();
    UserInfo* user = UserInfo::getInstance();
    const int gold = user->getUserGold();
    popup->lingquCallback(nullptr);
    EXPECT_EQ(user->getUserGold(), gold + 500);
    EXPECT_EQ(barLabel(TopNodeManager::kGoldLabel), std::to_string(gold + 500));
    EXPECT_EQ(intKey(userkey::kJiangpinLevel), 1);
    EXPECT_EQ(std::make_pair(intKey(userkey::kPreDengluYear), intKey(userkey::kPreDengluDay)), today());
    // The date is compared in the store and in memory, since the claim has to update both.
    EXPECT_EQ(std::make_pair(user->preDengluYear, user->preDengluDay), today());
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(shownSignIn(), nullptr) << "claiming closes the pop-up";
}

TEST_F(SignInTest, ReopenedTheSameDayItOnlyCloses) {
    buildHub();
    openSignIn()->lingquCallback(nullptr);
    LayerDengLuJiangLi* popup = openSignIn();
    EXPECT_FALSE(popup->getClaimButton()->isVisible());
    EXPECT_FALSE(popup->getClaimButton()->isEnabled());
    EXPECT_TRUE(popup->getCloseButton()->isVisible());
    EXPECT_TRUE(popup->getCloseButton()->isEnabled());
    EXPECT_TRUE(markShown(popup, 0));
    EXPECT_FALSE(markShown(popup, 1));

    popup->guanbiCallback(nullptr);
    EXPECT_EQ(shownSignIn(), nullptr);
    // Closing by this button is expected to play no click sound.
    EXPECT_EQ(effectsPlayed(kClickSoundFile), 0);

    // The next hub built today hides the badge at once.
    buildHub();
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(SignInTest, TheSameDayOfTheYearAYearLaterCanBeClaimed) {
    const auto [year, day] = today();
    // Only the year differs from today, so a check that compared just the day of the year would
    // take today as claimed.
    setLastClaim(year - 1, day);
    buildHub();
    LayerDengLuJiangLi* popup = openSignIn();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->getClaimButton()->isVisible());
    EXPECT_TRUE(popup->getClaimButton()->isEnabled());
    EXPECT_FALSE(popup->getCloseButton()->isVisible());

    const int gold = UserInfo::getInstance()->getUserGold();
    popup->lingquCallback(nullptr);
    EXPECT_EQ(UserInfo::getInstance()->getUserGold(), gold + 500) << "the ladder started again at its first step";
    EXPECT_EQ(std::make_pair(intKey(userkey::kPreDengluYear), intKey(userkey::kPreDengluDay)), today());
}

TEST_F(SignInTest, TheLadderPaysItsSevenStepsAndStartsAgain) {
    struct Pay {
        int gold, diamonds, energy, strikes, storms;
    };
    const Pay ladder[LayerDengLuJiangLi::kSteps] = {
        {500, 0, 0, 0, 0}, {0, 10, 0, 0, 0}, {0, 0, 100, 0, 0}, {0, 0, 0, 2, 0},
        {0, 0, 0, 0, 2},   {1000, 0, 0, 0, 0}, {0, 50, 0, 0, 0},
    };
    UserInfo* user = UserInfo::getInstance();
    // Runs eight days for seven steps, so the last pass must pay step 0 again. The dates follow
    // each other without a gap; a missed day would make the new hub restart the ladder.
    for (int day = 0; day <= LayerDengLuJiangLi::kSteps; ++day) {
        setToday(2026, 3, 15 + day);
        buildHub();
        const int step = day % LayerDengLuJiangLi::kSteps;
        ASSERT_EQ(intKey(userkey::kJiangpinLevel), step) << "day " << day;
        const Pay before{user->getUserGold(), user->getUserDiamond(), user->getUserEnergy(),
                         user->bishaNum, user->cibaoNum};
        LayerDengLuJiangLi* popup = openSignIn();
        // The marks cover the steps already claimed in this round: on day 3 marks 0 to 2 show, and
        // on day 7 none do.
        for (int i = 0; i < LayerDengLuJiangLi::kSteps; ++i) EXPECT_EQ(markShown(popup, i), i < step);
        popup->lingquCallback(nullptr);

        const Pay& pay = ladder[step];
        EXPECT_EQ(user->getUserGold(), before.gold + pay.gold) << "step " << step;
        EXPECT_EQ(user->getUserDiamond(), before.diamonds + pay.diamonds) << "step " << step;
        EXPECT_EQ(user->getUserEnergy(), before.energy + pay.energy) << "step " << step;
        // The earlier amount came from memory and this one from the store, so the check also
        // proves that the reward was saved.
        EXPECT_EQ(intKey(userkey::kBishaNum), before.strikes + pay.strikes) << "step " << step;
        EXPECT_EQ(intKey(userkey::kCibaoNum), before.storms + pay.storms) << "step " << step;
        EXPECT_EQ(intKey(userkey::kJiangpinLevel), (step + 1) % LayerDengLuJiangLi::kSteps);
    }
}

TEST_F(SignInTest, AStepOutsideTheLadderPaysNothing) {
    setIntKey(userkey::kJiangpinLevel, 9);
    // A claim yesterday keeps the hub from resetting the ladder, so the pop-up really meets step
    // 9. It pays nothing, yet the step still goes back to 0.
    setLastClaim(today().first, today().second - 1);
    buildHub();
    UserInfo* user = UserInfo::getInstance();
    const int gold = user->getUserGold(), diamonds = user->getUserDiamond(), energy = user->getUserEnergy();
    openSignIn()->lingquCallback(nullptr);
    EXPECT_EQ(user->getUserGold(), gold);
    EXPECT_EQ(user->getUserDiamond(), diamonds);
    EXPECT_EQ(user->getUserEnergy(), energy);
    EXPECT_EQ(intKey(userkey::kJiangpinLevel), 0);
}

TEST_F(SignInTest, TheHubRestartsTheLadderAfterAMissedDay) {
    struct Case {
        const char* what;
        int year, month, day;   // today
        int lastYear, lastDay;  // years since 1900, day of the year
        bool kept;
    };
    // Only a claim on the day before keeps the step. Across New Year that is the last day of the
    // old year: day 364 in 2025, but day 365 in the leap year 2024, where 364 is already two days
    // back.
    const Case cases[] = {
        {"yesterday", 2026, 3, 15, 126, 72, true},
        {"two days ago", 2026, 3, 15, 126, 71, false},
        {"the same day last year", 2026, 3, 15, 125, 73, false},
        {"31 December of a year not a multiple of 4", 2026, 1, 1, 125, 364, true},
        {"31 December of a leap year", 2025, 1, 1, 124, 365, true},
        {"30 December of a leap year", 2025, 1, 1, 124, 364, false},
        {"never", 2026, 3, 15, 0, 0, false},
    };
    for (const Case& c : cases) {
        setToday(c.year, c.month, c.day);
        setLastClaim(c.lastYear, c.lastDay);
        // Starts at step 4, so that a restart at 0 can be told from a ladder that was kept.
        setIntKey(userkey::kJiangpinLevel, 4);
        buildHub();
        EXPECT_EQ(intKey(userkey::kJiangpinLevel), c.kept ? 4 : 0) << c.what;
        // None of the cases claimed today, so the badge stays whether or not the ladder restarted.
        EXPECT_TRUE(badge->isVisible()) << c.what;
    }
}

}  // namespace
