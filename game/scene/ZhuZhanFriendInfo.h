// One candidate row of the battle-assist picker: the candidate's name, id, combat power and
// assist value, a transparent touch button that selects the row, and an invite button that the
// picker shows for candidates not yet invited. The row's tag is the candidate's user id.
#pragma once

#include "bridge/JavaRecords.h"
#include "engine/2d/Node.h"
#include "scene/FriendYaoqing.h"

namespace engine::ui {
class Button;
class ScrollView;
}  // namespace engine::ui

class ZhuZhanFriendInfo : public engine::Node, public InvitingRow {
public:
    static constexpr const char* kLayoutFile = "jm_1_zz1.csb";
    static constexpr const char* kHighlightFile = "aj_1_xzte.csb";
    static constexpr const char* kTouchFrame = "tongyonganjian_kong.png";
    static constexpr float kTouchWidth = 400.f;
    static constexpr float kTouchHeight = 38.f;
    static constexpr int kMovedButtonZOrder = 1;
    static constexpr int kInvitationZOrder = 2;
    // Assist value: zhanli / 100 × 5, plus 100 per confirmed assist up to two.
    static constexpr int kPowerDivisor = 100;
    static constexpr int kPowerFactor = 5;
    static constexpr int kAssistBonus = 100;
    static constexpr int kAssistBonusCap = 2;

    // Null when init fails.
    static ZhuZhanFriendInfo* create(_UserShowInfo record);
    virtual bool init(_UserShowInfo record);
    using engine::Node::init;

    // The value of "Text_4" for a record: uses the stored "zhuzhan_%d" count of its user id.
    static int assistValue(const _UserShowInfo& record);

    void friendTouchCallBack(engine::Ref* sender);
    void yaoqingTouchCallBack(engine::Ref* sender);
    // Shows and enables the invite button and disables the touch button.
    void addYaoqingBtn();
    void repushBtnInView(engine::ui::ScrollView* view);

    int getInvitedUserId() const override { return info.userId; }
    // The invitation was confirmed: the touch button works again and the invite button goes.
    void yaoqingOkCallBack() override;

    void setInviteButton(engine::ui::Button* button) { inviteButton = button; }
    engine::ui::Button* getInviteButton() const { return inviteButton; }
    engine::ui::Button* getTouchButton() const { return touchButton; }
    const _UserShowInfo& getInfo() const { return info; }

private:
    void showTexts(engine::Node* root) const;

    _UserShowInfo info;
    engine::ui::Button* inviteButton = nullptr;
    engine::ui::Button* touchButton = nullptr;
};
