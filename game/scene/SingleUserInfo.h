// The profile card of one player: nickname, user id, power, and the fighter and wing plane with
// their levels, with a button to send a friend request (a stranger) or to delete the friend (a
// friend's card, opened from the friend list). Modal: it claims every touch, and closes only on
// one of its three buttons.
#pragma once

#include <string>

#include "bridge/JavaRecords.h"
#include "engine/2d/Node.h"

namespace engine {
class Touch;
class Event;
namespace ui {
class Button;
}
}  // namespace engine

class SingleUserInfo : public engine::Node {
public:
    static constexpr const char* kLayoutFile = "common_gerenxinxi.csb";
    static constexpr const char* kPlaneNames = "configs/ChineseFonts.plist";
    static constexpr const char* kCloseButton = "Button_3";
    static constexpr const char* kDeleteButton = "Button_4";
    static constexpr const char* kAddButton = "Button_1";
    static constexpr const char* kNameText = "Text_3";
    static constexpr const char* kIdText = "Text_3_Copy";
    static constexpr const char* kPowerText = "Text_3_Copy_Copy";
    static constexpr const char* kPlaneText = "Text_1";
    static constexpr const char* kWingText = "Text_1_Copy";

    // Null on failure; the caller adds the card. isFriend: the card shows the delete button,
    // else the add button.
    static SingleUserInfo* create(_UserShowInfo info, bool isFriend);
    virtual bool init(_UserShowInfo info, bool isFriend);
    using engine::Node::init;

    // Replaces the shown user id and nickname (a searched or ranked player).
    void setShowInfoBySelectUserInfo(int userId, std::string nickName);
    // Disables and hides both friend buttons (the player's own card).
    void setAllBtnDisabled();

    void cancleBtnTouchEvent(engine::Ref* sender);
    // Asks to delete the friend, takes them off the open friend list and closes.
    void friendDeleteTouchEvent(engine::Ref* sender);
    // Sends a friend request, reports it to the daily tasks and closes.
    void friendAddTouchEvent(engine::Ref* sender);

    bool onTouchBegan(engine::Touch*, engine::Event*) { return true; }

    const _UserShowInfo& getShowInfo() const { return showInfo; }
    engine::Node* getLayout() const { return layoutRoot; }
    engine::ui::Button* getDeleteButton() const { return deleteButton; }
    engine::ui::Button* getAddButton() const { return addButton; }

private:
    SingleUserInfo() = default;

    _UserShowInfo showInfo;
    bool isFriend = false;
    engine::ui::Button* deleteButton = nullptr;
    engine::ui::Button* addButton = nullptr;
    engine::Node* layoutRoot = nullptr;
};
