/*
 * Drives the nickname pop-up through its button handlers and the answer callback, and compares the
 * requests it leaves in JavaRequestLog with the expected list. A name goes out on OK, the pop-up
 * then waits, and the answer either clears the field or stores the name, uploads the profile and
 * closes. Opening the pop-up already sends a request, so tests that look only at later ones clear
 * the log after open().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/JavaRequests.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/ui/TextField.h"
#include "game/common/ScreenTestFixture.h"
#include "scene/LayerNickNameEdit.h"

namespace {

using engine::ui::TouchEventType;

class LayerNickNameEditTest : public screentest::ScreenTest {
protected:
    // The log is shared between tests, so it is emptied before the pop-up can write to it.
    void SetUp() override {
        screentest::ScreenTest::SetUp();
        JavaRequestLog::clear();
    }
    LayerNickNameEdit* open() {
        LayerNickNameEdit* popup = LayerNickNameEdit::create();
        screen()->addChild(popup, 1);
        step();
        return popup;
    }
    // Copied into a vector so that a whole request list can be compared with a literal in one
    // check.
    static std::vector<KitCall> requests() {
        return {JavaRequestLog::calls().begin(), JavaRequestLog::calls().end()};
    }
    static void ok(LayerNickNameEdit* popup) { popup->okBtnCallBack(nullptr, TouchEventType::ENDED); }
};

// The two expected requests come from opening and from the ended touch; the began touch adds none.
TEST_F(LayerNickNameEditTest, OpeningAndTheRandomButtonAskForASuggestion) {
    LayerNickNameEdit* popup = open();
    EXPECT_EQ(LayerNickNameEdit::getCurInstance(), popup);
    popup->nameRankBtnCallBack(nullptr, TouchEventType::BEGAN);
    popup->nameRankBtnCallBack(nullptr, TouchEventType::ENDED);
    EXPECT_EQ(requests(), (std::vector<KitCall>{{"getRankNameFormServer", {}}, {"getRankNameFormServer", {}}}));

    popup->getTextField()->setString("Typed");
    popup->setNickNameWithRandName("Suggested");
    EXPECT_EQ(popup->getTextField()->getString(), "Suggested") << "a suggestion replaces typed text";
    // The tap lies away from the centre, yet the pop-up keeps it from the screen underneath.
    tap(engine::Vec2{5.f, 5.f});
    EXPECT_EQ(screenTouches(), 0);
}

TEST_F(LayerNickNameEditTest, OkSendsTheNameUnlessItIsEmptyOrHoldsTheSeparator) {
    struct Case {
        const char* typed;
        KitCall request;
    };
    const Case cases[] = {
        {"", {"systemToast", {LayerNickNameEdit::kBlankToast}}},
        {"Fal|con", {"systemToast", {LayerNickNameEdit::kSeparatorToast}}},
        {"|", {"systemToast", {LayerNickNameEdit::kSeparatorToast}}},
        {"  ", {"updateUserNickName", {"  "}}},  // not trimmed
        {"Falcon", {"updateUserNickName", {"Falcon"}}},
    };
    LayerNickNameEdit* popup = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Drops the request sent on opening and the one from the case before, so that exactly one
        // is left to compare.
        JavaRequestLog::clear();
        popup->getTextField()->setString(c.typed);
        popup->okBtnCallBack(nullptr, TouchEventType::MOVED);
        EXPECT_TRUE(requests().empty()) << "only touch ended";
        ok(popup);
        EXPECT_EQ(requests(), std::vector<KitCall>{c.request});
        EXPECT_EQ(LayerNickNameEdit::getCurInstance(), popup) << "open until an answer";
    }
}

// The last upload argument joins name, plane type, plane level, wing type, wing level and highest
// power with "|". Levels include 30 per evolve: wing 5 + 30 x 1 = 35, and plane 12 becomes 42 once
// its evolve is 1. A name holding the separator would add a field.
TEST_F(LayerNickNameEditTest, ARefusedAnswerClearsTheFieldAndAnAcceptedOneUploadsTheProfile) {
    UserInfo* user = UserInfo::getInstance();
    user->curPlaneType = 0;
    user->curPlaneLevel = 12;
    user->curPlaneEvolve = 0;
    user->curWingType = 1;
    user->curWingLevel = 5;
    user->curWingEvolve = 1;
    user->setIntegerUserInfo(userkey::kPowerHighest, 3400);

    LayerNickNameEdit* popup = open();
    popup->getTextField()->setString("Falcon");
    JavaRequestLog::clear();
    // True means refused: the field is emptied, nothing is stored and nothing is sent.
    popup->updateNickNameCallBack("Falcon", true);
    EXPECT_EQ(popup->getTextField()->getString(), "");
    EXPECT_EQ(user->getStringKeyInfo(userkey::kUserName), "");
    EXPECT_TRUE(requests().empty());
    popup->updateNickNameCallBack("Fal|con", false);
    EXPECT_EQ(user->getStringKeyInfo(userkey::kUserName), "") << "a separator is never stored";

    // Closing removes the pop-up from its parent, so this reference keeps it alive for the
    // getParent() check. It is released before the current instance is expected to be null.
    engine::RefPtr<LayerNickNameEdit> held(popup);
    popup->updateNickNameCallBack("Falcon", false);
    // The name still stored at upload time is empty, and an empty name is written as 0.
    EXPECT_EQ(requests(), (std::vector<KitCall>{{"updateUserInfo", {"", "", "", "0|0|12|1|35|3400"}}}));
    EXPECT_EQ(user->getStringKeyInfo(userkey::kUserName), "Falcon");
    EXPECT_EQ(popup->getParent(), nullptr) << "closed";
    held.reset();
    step();
    EXPECT_EQ(LayerNickNameEdit::getCurInstance(), nullptr);

    // The next change uploads the name it replaces.
    user->curPlaneEvolve = 1;
    popup = open();
    JavaRequestLog::clear();
    popup->updateNickNameCallBack("Osprey", false);
    EXPECT_EQ(requests().back().args[3], "Falcon|0|42|1|35|3400");
    EXPECT_EQ(user->getStringKeyInfo(userkey::kUserName), "Osprey");
}

}  // namespace
