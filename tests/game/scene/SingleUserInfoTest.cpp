/*
 * Opens the card of a single player and checks its buttons, its texts and the requests its clicks
 * send. The caller states whether the card belongs to a friend, and that decides between the
 * delete and the add button; the player's own card has both switched off by a further call.
 * Deleting is also followed into the friend list, which drops its record at once and redraws its
 * rows a frame later.
 */
#include <gtest/gtest.h>

#include "common/LayoutLookup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scene/FriendFixture.h"
#include "scene/FriendList.h"
#include "scene/SingleUserInfo.h"

namespace {

using engine::ui::Button;

class SingleUserInfoTest : public friendtest::FriendTest {
protected:
    // Without a parent the card goes on the test screen. The step gives it a frame before the test
    // looks at it.
    SingleUserInfo* open(const _UserShowInfo& info, bool isFriend, engine::Node* parent = nullptr) {
        SingleUserInfo* card = SingleUserInfo::create(info, isFriend);
        (parent ? parent : screen())->addChild(card, 1);
        step();
        return card;
    }
    static std::string text(SingleUserInfo* card, const char* name) {
        return layout::find<engine::ui::Text>(card->getLayout(), name)->getString();
    }
    // A button that is hidden or merely disabled counts as not usable, so a card may withhold it
    // either way.
    static bool usable(Button* button) { return button->isVisible() && button->isEnabled(); }
};

TEST_F(SingleUserInfoTest, TheFriendButtonsFollowWhoseCardItIs) {
    struct Case {
        const char* whose;
        bool isFriend, own;
        bool deleteShown, addShown;
    };
    const Case cases[] = {
        {"a friend's", true, false, true, false},
        {"a stranger's", false, false, false, true},
        {"the player's own", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whose);
        SingleUserInfo* card = open(profile(7), c.isFriend);
        if (c.own) card->setAllBtnDisabled();
        EXPECT_EQ(usable(card->getDeleteButton()), c.deleteShown);
        EXPECT_EQ(usable(card->getAddButton()), c.addShown);
        card->removeFromParent();
    }
}

TEST_F(SingleUserInfoTest, TextsShowTheRecordAsStoredWithNamesForKnownPlanesOnly) {
    // Read in order: id 31, name, plane 1 at level 12, wing 3 at level 40, power 3400. The levels
    // must appear exactly as stored.
    SingleUserInfo* card = open(_UserShowInfo{31, "Ann", 1, 12, 3, 40, 3400, ""}, false);
    EXPECT_EQ(text(card, SingleUserInfo::kNameText), "Ann");
    EXPECT_EQ(text(card, SingleUserInfo::kIdText), "31");
    EXPECT_EQ(text(card, SingleUserInfo::kPowerText), "3400");
    EXPECT_EQ(text(card, SingleUserInfo::kPlaneText), "Hornet: LV12");
    EXPECT_EQ(text(card, SingleUserInfo::kWingText), "Volt: LV40") << "no evolution offset";

    // Plane 5 and wing 6 have no name. The name part is left empty and the level still follows, so
    // the text begins with the colon.
    SingleUserInfo* odd = open(_UserShowInfo{32, "Bo", 5, 2, 6, 3, 0, ""}, false);
    EXPECT_EQ(text(odd, SingleUserInfo::kPlaneText), ": LV2");
    EXPECT_EQ(text(odd, SingleUserInfo::kWingText), ": LV3");
    odd->setShowInfoBySelectUserInfo(77, "Cy");
    EXPECT_EQ(text(odd, SingleUserInfo::kNameText), "Cy");
    EXPECT_EQ(text(odd, SingleUserInfo::kIdText), "77");
    // The call changes the stored record too, not just the labels.
    EXPECT_EQ(odd->getShowInfo().userId, 77);

    tap(engine::Vec2{5.f, 5.f});
    EXPECT_EQ(screenTouches(), 0) << "modal";
    EXPECT_NE(odd->getParent(), nullptr) << "a tap outside the buttons does not close it";
}

TEST_F(SingleUserInfoTest, AddingAsksForTheFriendAndDeletingTakesTheFriendOffTheList) {
    // The reference keeps the card alive after the click has taken it off its parent, so that its
    // parent can still be asked for afterwards.
    engine::RefPtr<SingleUserInfo> stranger(open(profile(7), false));
    ASSERT_TRUE(clickWidget(SingleUserInfo::kAddButton, stranger->getLayout()));
    EXPECT_EQ(requests("addFriendRequest"), (std::vector<std::vector<std::string>>{{"7"}}));
    EXPECT_EQ(stranger->getParent(), nullptr);

    FriendList* list = FriendList::create();
    screen()->addChild(list, 11);
    // Two records share the id 7. A deletion takes one of them, which leaves 2 of the 3.
    list->doNativeFriendInfo({profile(3), profile(7), profile(7)});
    // Opened on the list's own layout, while the stranger's card above went on the screen.
    engine::RefPtr<SingleUserInfo> friendCard(open(profile(7), true, list->getLayout()));
    ASSERT_TRUE(clickWidget(SingleUserInfo::kDeleteButton, friendCard->getLayout()));
    EXPECT_EQ(requests("deleteFriend"), (std::vector<std::vector<std::string>>{{"7"}}));
    EXPECT_EQ(friendCard->getParent(), nullptr);
    ASSERT_EQ(list->getFriends().size(), 2u) << "the first record of the id goes";
    // The list's data has already changed here; the shown rows need this frame to catch up.
    step();
    EXPECT_EQ(list->getShownFriendRows().size(), 2u) << "redrawn on the next frame";

    list->cancleBtnCallBack(nullptr);
    engine::RefPtr<SingleUserInfo> closing(open(profile(8), false));
    ASSERT_TRUE(clickWidget(SingleUserInfo::kCloseButton, closing->getLayout()));
    EXPECT_EQ(closing->getParent(), nullptr);
}

}  // namespace
