// The friend search pop-up, opened from the friend list: the player's own id, a field for
// another player's id with a search that asks the Java side for that profile and shows it as a
// profile card, and the recommended players the Java side sends, each with an add button that
// sends one friend request.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bridge/JavaRecords.h"
#include "common/LayerBase.h"

namespace engine {
class Touch;
class Event;
namespace ui {
class ScrollView;
class TextField;
}  // namespace ui
}  // namespace engine

class FriendSearchAndAdd : public LayerBase {
public:
    static constexpr const char* kLayoutFile = "haoyoujiemian_tianjiahaoyou_wanzheng.csb";
    static constexpr const char* kRowFile = "haoyoujiemian_tianjiahaoyou_jiedian.csb";
    static constexpr const char* kPanel = "ProjectNode_1";
    static constexpr const char* kCloseButton = "Button_2";
    static constexpr const char* kSearchButton = "Button_1";
    static constexpr const char* kScrollView = "ScrollView_1";
    static constexpr const char* kOwnIdText = "Text_1";
    static constexpr const char* kTextField = "TextField_1";
    static constexpr const char* kRowNameText = "Text_2";
    static constexpr const char* kRowPowerText = "Text_1";
    static constexpr const char* kRowAddButton = "Button_1";
    static constexpr const char* kEmptyToast = "Enter to search";
    static constexpr const char* kOwnIdToast = "不能添加自己为好友！";
    static constexpr const char* kSentToast = "Can't be sent again！";
    // Recommended rows: top margin, gap and row height.
    static constexpr float kTopMargin = 5.f;
    static constexpr float kRowGap = 1.f;
    static constexpr float kRowHeight = 61.f;
    static constexpr int kCardZOrder = 1;

    ENGINE_CREATE_FUNC(FriendSearchAndAdd)
    ~FriendSearchAndAdd() override;
    bool init() override;
    bool onTouchBegan(engine::Touch*, engine::Event*) { return true; }

    // The search while it is shown, else null; never creates one.
    static FriendSearchAndAdd* getInstance() { return s_instance; }

    // The id typed in the field, as its leading digits give it (0 when none); nothing when the
    // number does not fit a user id.
    static std::optional<int> searchedIdOf(const std::string& text);

    void cancalBtnCallBack(engine::Ref* sender);
    // Asks for the profile of the typed id, unless the field is empty, the id is the player's
    // own or it does not fit a user id.
    void searchBtnCallBack(engine::Ref* sender);
    // The searched player's profile: a new card on the pop-up.
    void updateSearchInfoShow(_UserShowInfo profile);
    // Recommended players reply: replaces the list and its rows.
    void refreshRecommendView(std::vector<_FriendsOfRandomInfo> players);
    // Sends one friend request to the recommended player of the button's tag.
    void addBtnClickEvent(engine::Ref* sender);

    const std::vector<_FriendsOfRandomInfo>& getRecommended() const { return recommended; }
    engine::ui::TextField* getTextField() const { return textField; }
    engine::ui::ScrollView* getScrollView() const { return scrollView; }
    int getSearchedId() const { return searchedId; }
    int getOwnId() const { return ownId; }

private:
    static FriendSearchAndAdd* s_instance;

    engine::ui::TextField* textField = nullptr;
    int searchedId = 0;
    engine::ui::ScrollView* scrollView = nullptr;
    std::vector<_FriendsOfRandomInfo> recommended;
    int ownId = 0;
};
