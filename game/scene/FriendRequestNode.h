// One pending friend request's row of the friend list: the requester's id with accept and
// refuse buttons. The buttons move into the list's scroll view (repushBtnInView); answering
// removes them together with the row, so a second tap cannot reach a row that is gone.
#pragma once

#include "engine/2d/Node.h"

namespace engine::ui {
class Button;
class ScrollView;
}  // namespace engine::ui

class FriendRequestNode : public engine::Node {
public:
    static constexpr const char* kAcceptButton = "Button_6";
    static constexpr const char* kRefuseButton = "Button_5";
    static constexpr const char* kIdText = "Text_7";
    static constexpr const char* kNameText = "Text_6";
    static constexpr const char* kPowerText = "Text_8";

    static FriendRequestNode* create(int userId);
    virtual bool init(int userId);
    using engine::Node::init;

    // Moves both buttons into the scroll view at the row's position.
    void repushBtnInView(engine::ui::ScrollView* view);
    // Accepts: tells the Java side, drops the id from the pending requests, removes the row
    // and its buttons, asks the list to redraw and reports daily task kind 7.
    void btnReceiveCallBack(engine::Ref* sender);
    // Refuses: the same without the task report.
    void btnRefuseCallBack(engine::Ref* sender);

    int getUserId() const { return userId; }
    engine::ui::Button* getAcceptButton() const { return acceptButton; }
    engine::ui::Button* getRefuseButton() const { return refuseButton; }

private:
    FriendRequestNode() = default;
    void answer(int accept);

    int userId = 0;
    engine::ui::Button* acceptButton = nullptr;
    engine::ui::Button* refuseButton = nullptr;
};
