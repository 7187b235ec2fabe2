// The friend list: a full-screen pop-up over the task screen showing, in one scroll list, the
// pending friend requests first and then the friends, as the Java side reports them. Every
// reply redraws the whole list; answered requests and deleted friends redraw it on the next
// frame. Its buttons close it and open the friend search and the stamina-gift inbox, whose
// button carries a "!" badge while gifts wait.
//
// Current instance: set when built, cleared when closed or destroyed. The Java side's replies
// reach the list only while it is open (getCurInstance); getInstance creates one when none is.
#pragma once

#include <list>
#include <vector>

#include "bridge/JavaRecords.h"
#include "common/LayerBase.h"

class FriendInfo;

namespace engine {
class Touch;
class Event;
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

class FriendList : public LayerBase {
public:
    static constexpr const char* kLayoutFile = "haoyoujiemian.csb";
    static constexpr const char* kBadgeFile = "tanhao.csb";
    static constexpr const char* kCloseButton = "Button_5";
    static constexpr const char* kSearchButton = "aj_1_ss";
    static constexpr const char* kInboxButton = "Button_4";
    static constexpr const char* kScrollView = "ScrollView_1";
    static constexpr float kRowWidth = 400.f;
    static constexpr float kRowHeight = 38.f;
    // Where the badge sits on the inbox button.
    static constexpr float kBadgeX = 114.88f;
    static constexpr float kBadgeY = 65.48f;

    // The open list, else a new one (null when it cannot be built).
    static FriendList* getInstance();
    static FriendList* create() { return getInstance(); }
    // The open list, else null; never creates one.
    static FriendList* getCurInstance() { return s_instance; }

    ~FriendList() override;
    void update(float dt) override;
    bool init() override;
    bool onTouchBegan(engine::Touch*, engine::Event*) { return true; }
    void loadFinishCallBack() override;
    virtual bool getFreshFriendShow() const { return freshFriendShow; }
    virtual void setFreshFriendShow(bool fresh) { freshFriendShow = fresh; }

    // Friend list reply: replaces the friend records and redraws.
    void doNativeFriendInfo(std::vector<_UserShowInfo> friends);
    // A new friend's profile: appended to the records, then a redraw.
    void addConfirmFiredToShowList(_UserShowInfo info);
    // Erases the first record of the id and redraws on the next frame; nothing when none.
    void deleteFriendCallBack(int userId);
    // Online report: the invite button on the first shown row of the id, unless the friend was
    // invited already today ("yaoqing_<id>").
    void doNativeShowYaoqingBtn(int userId);
    // The "!" badge on the inbox button: one at most.
    void addXiaoxiTanhao();
    void deleteXiaoxiTanhao();
    void decressSroollIndex() { showFriendList(friendRecords); }
    // Redraws every row: the pending requests, then one row per record.
    void showFriendList(std::vector<_UserShowInfo> records);

    void cancleBtnCallBack(engine::Ref* sender);
    void addBtnCallBack(engine::Ref* sender);
    void addXiaoXiCallBack(engine::Ref* sender);

    // The row whose invite button was tapped last; null after a redraw.
    FriendInfo* getInvitingRow() const { return invitingRow; }
    void setInvitingRow(FriendInfo* row) { invitingRow = row; }

    engine::Node* getLayout() const { return layoutRoot; }
    engine::ui::ScrollView* getScrollView() const { return scrollView; }
    engine::ui::Button* getInboxButton() const { return inboxButton; }
    const std::vector<_UserShowInfo>& getFriends() const { return friendRecords; }
    const std::list<int>& getPendingRequests() const { return pendingRequests; }
    // Rows of the current drawing; they live in the scroll view.
    const std::vector<FriendInfo*>& getShownFriendRows() const { return shownFriendRows; }

private:
    FriendList() = default;

    static FriendList* s_instance;

    engine::Node* layoutRoot = nullptr;
    FriendInfo* invitingRow = nullptr;
    engine::ui::Button* inboxButton = nullptr;
    engine::ui::ScrollView* scrollView = nullptr;
    std::list<int> pendingRequests;
    std::vector<_UserShowInfo> friendRecords;
    std::vector<FriendInfo*> shownFriendRows;
    bool freshFriendShow = false;
};
