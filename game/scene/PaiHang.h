// The ranking pop-up of the endless challenge: the world and the friend ranking of the current
// tier as the Java side sends them (both asked for at the build), the player's own entry put
// in, and the profile card of a tapped row. Without a shown list 5 s after the build it says
// the network timed out and closes. While a profile answer is awaited, close, back and row taps
// do nothing, until the answer comes or 5 s pass.
#pragma once

#include <optional>
#include <vector>

#include "bridge/JavaRecords.h"
#include "common/LayerBase.h"

namespace engine {
class Touch;
class Event;
namespace ui {
class Button;
class ScrollView;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

class PaiHang : public LayerBase {
public:
    enum ListType { kWorld = 0, kFriend = 1 };
    // Own entry of the world ranking and of the friend ranking.
    static constexpr int kOwnWorldMatchId = 0;
    static constexpr int kOwnFriendMatchId = 2;
    static constexpr int kOwnFriendUserType = 1;
    static constexpr int kWorldRowsShown = 15;
    static constexpr float kRowHeight = 38.f;
    static constexpr float kTimeOutSeconds = 5.f;
    // How far below the last received place a player outside the list is put, at most.
    static constexpr float kUnlistedSpread = 1000.f;
    static constexpr const char* kLayoutFile = "paihang.csb";
    static constexpr const char* kTimeOutToast = "网络超时！";
    static constexpr const char* kNoNetworkToast = "网络异常！";

    ENGINE_CREATE_FUNC(PaiHang)
    ~PaiHang() override;
    bool init() override;
    void loadFinishCallBack() override;
    bool onTouchBegan(engine::Touch*, engine::Event*) { return true; }

    // The ranking pop-up while it is shown, else null.
    static PaiHang* getInstance() { return m_instance; }

    void cancleTouchEvent(engine::Ref* sender);
    void rewardTouchEvent(engine::Ref* sender);
    void worldRankTouchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void friendRankTouchEvent(engine::Ref* sender, engine::ui::TouchEventType type);

    // World ranking answer: the player's own entry replaces a row (the list keeps its length).
    void nativeRankInfo(std::vector<_PlayerInfo> rows);
    // Friend ranking answer: the own entry appended, then sorted by score, highest first.
    void nativeFriendListInfo(std::vector<_PlayerInfo> rows);
    void rankShow(std::vector<_PlayerInfo> rows);
    void friendListShow(std::vector<_PlayerInfo> rows);
    void netWorkTimeOutCheck();
    // A row tap: asks for the row's profile unless an answer is awaited.
    void askProfile(const _PlayerInfo& row);
    // Profile answer for a tapped row.
    void addSingleUserInfoShow(_UserShowInfo profile);

    ListType getTypeOfList() const { return listType; }
    void setTypeOfList(ListType type) { listType = type; }
    const _PlayerInfo& getSelectUserInfo() const { return selected; }
    bool getBtnEnable() const { return btnEnable; }
    void setBtnEnable(bool enable) { btnEnable = enable; }

    const std::vector<_PlayerInfo>& getWorldList() const { return worldList; }
    const std::vector<_PlayerInfo>& getFriendList() const { return friendList; }
    const std::optional<_UserShowInfo>& getShownProfile() const { return shownProfile; }
    engine::ui::ScrollView* getScrollView() const { return scrollView; }
    engine::Node* getRoot() const { return root; }

private:
    static PaiHang* m_instance;

    void layRows(const std::vector<_PlayerInfo>& rows, size_t count, bool friendPlaces);
    void showTabs();

    engine::Node* root = nullptr;
    ListType listType = kWorld;
    _PlayerInfo selected;
    bool btnEnable = true;
    engine::ui::ScrollView* scrollView = nullptr;
    std::vector<_PlayerInfo> worldList;
    std::vector<_PlayerInfo> friendList;
    bool worldRequested = false;
    bool friendRequested = false;
    bool worldReceived = false;
    bool friendReceived = false;
    int tierBest = 0;
    engine::ui::Button* worldTab = nullptr;
    engine::ui::Button* friendTab = nullptr;
    std::optional<_UserShowInfo> shownProfile;
};
