/*
 * Shows one friend request and carries the player's answer back. Accept and refuse both end in
 * answer, which reports the choice, forgets the request in UserInfo, takes the row and its buttons
 * off the screen and flags the list for a redraw. The redraw waits for the list's next update, so
 * the rows are not rebuilt inside this row's click handler.
 */
#include "scene/FriendRequestNode.h"

#include <string>

#include "bridge/JavaRequests.h"
#include "common/LayoutLookup.h"
#include "common/UserInfo.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/FriendList.h"
#include "scene/FriendRowButtons.h"
#include "scene/LayerTask.h"

namespace {

constexpr int kRowLayoutZOrder = 0;
constexpr int kAccept = 1;
constexpr int kRefuse = 0;
// Accepted friend requests count for daily task kind 7.
constexpr int kFriendMadeTaskKind = 7;

// Takes the pointer by reference, so the member becomes null along with the removal and a repeated
// call does nothing.
void removeButton(engine::ui::Button*& button) {
    if (button == nullptr) return;
    button->removeFromParentAndCleanup(true);
    button = nullptr;
}

}  // namespace

FriendRequestNode* FriendRequestNode::create(int id) {
    auto* row = new FriendRequestNode();
    if (!row->init(id)) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

bool FriendRequestNode::init(int id) {
    if (!engine::Node::init()) return false;
    userId = id;
    engine::Node* root = layout::addLayout(this, friendrow::kLayoutFile, kRowLayoutZOrder);
    if (auto* text = layout::find<engine::ui::Text>(root, kIdText))
        text->setString(std::to_string(userId));
    // A request carries only an id, so the name and power texts of the shared layout are hidden.
    if (auto* name = layout::find<engine::Node>(root, kNameText)) name->setVisible(false);
    if (auto* power = layout::find<engine::Node>(root, kPowerText)) power->setVisible(false);
    acceptButton = layout::find<engine::ui::Button>(root, kAcceptButton);
    if (acceptButton)
        acceptButton->addClickEventListener([this](engine::Ref* sender) { btnReceiveCallBack(sender); });
    refuseButton = layout::find<engine::ui::Button>(root, kRefuseButton);
    if (refuseButton)
        refuseButton->addClickEventListener([this](engine::Ref* sender) { btnRefuseCallBack(sender); });
    return true;
}

void FriendRequestNode::repushBtnInView(engine::ui::ScrollView* view) {
    friendrow::moveIntoView(acceptButton, *this, view,
                            [this](engine::Ref* sender) { btnReceiveCallBack(sender); });
    friendrow::moveIntoView(refuseButton, *this, view,
                            [this](engine::Ref* sender) { btnRefuseCallBack(sender); });
}

void FriendRequestNode::btnReceiveCallBack(engine::Ref*) {
    // answer may release the last reference to this row, so what follows must not touch a member.
    answer(kAccept);
    TaskData::getInstance()->triggerTask(TASK_DAILY, kFriendMadeTaskKind, 1, true);
}

void FriendRequestNode::btnRefuseCallBack(engine::Ref*) { answer(kRefuse); }

void FriendRequestNode::answer(int accept) {
    // Holds the row until answer returns; removing it from the scroll view drops the parent's
    // reference while the method is still running.
    engine::RefPtr<FriendRequestNode> keep(this);
    confirmOfFriendRequest(userId, accept);
    // Must happen before the redraw, which reads the requests from UserInfo again and would
    // otherwise bring this row back.
    UserInfo::getInstance()->removeUserFromFirendRequestVector(userId);
    // The buttons live in the scroll view, apart from the row: they go with it, so that no
    // second tap reaches a row that is gone.
    removeButton(acceptButton);
    removeButton(refuseButton);
    removeFromParentAndCleanup(true);
    if (FriendList* list = FriendList::getCurInstance()) list->setFreshFriendShow(true);
}
