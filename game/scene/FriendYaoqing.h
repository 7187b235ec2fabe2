// The invitation confirmation, opened by the invite button of a friend row or of an assist-picker
// row. Confirming pays the player 50 gold from the day's invitation allowance, tells the row
// that opened it and the Java side, and closes one second later. Below 50 left, OK is off.
#pragma once

#include <functional>

#include "common/LayerBase.h"

namespace engine {
class Touch;
class Event;
}  // namespace engine

// A row that can open the invitation: its friend's user id and what it does on a confirmation.
class InvitingRow {
public:
    virtual int getInvitedUserId() const = 0;
    virtual void yaoqingOkCallBack() = 0;

protected:
    ~InvitingRow() = default;
};

class FriendYaoqing : public LayerBase {
public:
    // The opener's inviting row at the moment it is asked; null when there is none.
    using InvitingRowSource = std::function<InvitingRow*()>;

    static constexpr const char* kLayoutFile = "dhk_1_yqqr.csb";
    static constexpr const char* kNoticeFile = "dhk_2_xtts.csb";
    static constexpr const char* kCancelButton = "dhk_1_yqqr1";
    static constexpr const char* kOkButton = "dhk_1_yqqr2";
    static constexpr const char* kAllowanceText = "Text_5";
    static constexpr const char* kNoticeLabel = "AtlasLabel_1";
    // Gold paid per confirmed invitation, from the day's allowance.
    static constexpr int kInvitationGold = 50;
    static constexpr float kCloseDelaySeconds = 1.f;
    // The user id told to the Java side when no row is inviting at OK.
    static constexpr int kNoInvitingRow = -1;

    ENGINE_CREATE_FUNC(FriendYaoqing)
    ~FriendYaoqing() override;
    bool init() override;

    static FriendYaoqing* getInstance() { return s_instance; }
    // Opens a new pop-up on the opener at the centre of the visible area, asking `source` for
    // the inviting row at OK; null when it cannot be built.
    static FriendYaoqing* openOn(engine::Node* opener, int zOrder, InvitingRowSource source);

    // Set by the opener right after adding the pop-up.
    void setInvitingRowSource(InvitingRowSource source) { invitingRow = std::move(source); }

    void cancalBtnCallBack(engine::Ref* sender);
    void okBtnCallBack(engine::Ref* sender);

    bool onTouchBegan(engine::Touch*, engine::Event*) { return true; }

    engine::Node* getLayout() const { return layoutRoot; }
    int getAllowance() const { return allowance; }

private:
    void close();

    static FriendYaoqing* s_instance;

    engine::Node* layoutRoot = nullptr;
    int allowance = 0;
    InvitingRowSource invitingRow;
};
