// The battle-assist picker, opened by the challenge lobby's sortie button: fifteen built-in
// candidates (no Java-side request), one of which the player may select and any of which the
// player may invite. OK counts the selected candidate's assist, sets the friend-assist flag
// (selected or not) and starts the run on the open lobby; cancel and the back key only close.
#pragma once

#include <vector>

#include "bridge/JavaRecords.h"
#include "common/LayerBase.h"

namespace engine {
class Touch;
class Event;
namespace ui {
class ScrollView;
}
}  // namespace engine

class ZhuZhanFriendInfo;

class ZhuZhanLayer : public LayerBase {
public:
    static constexpr const char* kSearchPath = "NewUI/HaoYou";
    static constexpr const char* kLayoutFile = "jm_1_zz.csb";
    static constexpr const char* kCancelButton = "Button_3";
    static constexpr const char* kOkButton = "Button_4";
    static constexpr const char* kScrollView = "ScrollView_1";
    static constexpr const char* kInviteNormal = "aj_1_yq1.png";
    static constexpr const char* kInvitePressed = "aj_1_yq2.png";
    static constexpr float kRowHeight = 37.f;
    // The built-in candidates: ids from 20000455, the lowest ten get an online check.
    static constexpr int kSampleCount = 15;
    static constexpr int kSampleFirstId = 20000455;
    static constexpr int kOnlineChecks = 10;

    // The open picker, else a new one built at once (null when it cannot be built).
    static ZhuZhanLayer* getInstance();
    static ZhuZhanLayer* create() { return getInstance(); }
    // The open picker or null, without building one.
    static ZhuZhanLayer* getOpen() { return s_instance; }
    ~ZhuZhanLayer() override;

    bool init() override;
    bool onTouchBegan(engine::Touch*, engine::Event*) { return true; }
    void loadFinishCallBack() override;

    // The built-in candidates, in the order they are made.
    static std::vector<_UserShowInfo> sampleCandidates();
    // By user id, largest first; equal ids keep their order.
    static std::vector<_UserShowInfo> sortUserInfo(std::vector<_UserShowInfo> records);
    void doNativeFriendInfo(std::vector<_UserShowInfo> records);
    void showFriendList(std::vector<_UserShowInfo> records);
    void doNativeShowYaoqingBtn(int userId);

    void cancleBtnCallBack(engine::Ref* sender);
    void okBtnCallBack(engine::Ref* sender);

    // Selection and invitation, as the rows report them.
    void selectRow(ZhuZhanFriendInfo* row);
    void setInvitingRow(ZhuZhanFriendInfo* row) { invitingRow = row; }
    ZhuZhanFriendInfo* getInvitingRow() const { return invitingRow; }
    ZhuZhanFriendInfo* getSelectedRow() const { return selectedRow; }
    engine::Node* getHighlight() const { return highlight; }
    const std::vector<ZhuZhanFriendInfo*>& getShownRows() const { return shownRows; }
    engine::ui::ScrollView* getScrollView() const { return scrollView; }

private:
    void close();

    static ZhuZhanLayer* s_instance;

    ZhuZhanFriendInfo* invitingRow = nullptr;
    ZhuZhanFriendInfo* selectedRow = nullptr;
    engine::Node* highlight = nullptr;
    engine::ui::ScrollView* scrollView = nullptr;
    engine::Node* layoutRoot = nullptr;
    std::vector<_UserShowInfo> candidates;
    std::vector<ZhuZhanFriendInfo*> shownRows;
};
