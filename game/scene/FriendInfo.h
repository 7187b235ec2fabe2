// One friend's row of the friend list: name, id and power, a give-stamina button, a tap that
// opens the friend's profile card, and the invite button once the Java side reports the friend
// online. The row's touch button moves into the list's scroll view (repushBtnInView).
#pragma once

#include "bridge/JavaRecords.h"
#include "engine/2d/Node.h"
#include "scene/FriendYaoqing.h"

namespace engine::ui {
class Button;
class ScrollView;
}  // namespace engine::ui

class FriendInfo : public engine::Node, public InvitingRow {
public:
    static constexpr const char* kLayoutFile = "haoyoujiemian_jiedian.csb";
    static constexpr const char* kInviteFile = "aj_1_yq.csb";
    static constexpr const char* kInviteButton = "aj_1_yq";
    static constexpr const char* kGiveButton = "aj_1_tl1";
    static constexpr const char* kTouchFrame = "tongyonganjian_kong.png";
    static constexpr const char* kBar = "paihang_tiao";
    static constexpr const char* kNameText = "Text_6";
    static constexpr const char* kIdText = "Text_7";
    static constexpr const char* kPowerText = "Text_8";
    static constexpr const char* kAcceptButton = "Button_6";
    static constexpr const char* kRefuseButton = "Button_5";
    static constexpr int kGiveButtonZOrder = 100;
    static constexpr int kInvitationZOrder = 2;

    static FriendInfo* create(_UserShowInfo info);
    virtual bool init(_UserShowInfo info);
    using engine::Node::init;

    // Moves the touch button into the scroll view at the row's position.
    void repushBtnInView(engine::ui::ScrollView* view);
    // Opens the friend's profile card on the friend list.
    void friendTouchCallBack(engine::Ref* sender);
    // Gives the friend stamina: once a day per friend ("send_<id>").
    void giveTiliTouchCallBack(engine::Ref* sender);
    // Shows the invite button; the give and touch buttons are off until the invitation is
    // confirmed.
    void addYaoqingBtn();
    // Opens the invitation pop-up on the friend list, with this row inviting.
    void yaoqingTouchCallBack(engine::Ref* sender);

    int getInvitedUserId() const override { return info.userId; }
    // The invitation was confirmed: the give and touch buttons work again, the invite goes.
    void yaoqingOkCallBack() override;

    const _UserShowInfo& getInfo() const { return info; }
    engine::ui::Button* getTouchButton() const { return touchButton; }
    engine::ui::Button* getGiveButton() const { return giveButton; }
    engine::Node* getInviteNode() const { return inviteNode; }

private:
    FriendInfo() = default;

    _UserShowInfo info;
    engine::ui::Button* touchButton = nullptr;
    engine::ui::Button* giveButton = nullptr;
    engine::Node* inviteNode = nullptr;
};
