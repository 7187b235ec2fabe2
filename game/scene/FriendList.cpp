/*
 * Keeps the friend records and turns them, together with the pending requests from UserInfo, into
 * rows of one scroll view. init publishes the instance, wires the layout and asks for the friends;
 * the doNative methods then take in the replies. All drawing goes through showFriendList, which
 * drops the old rows and builds new ones, so row pointers hold only until the next redraw. Code
 * that runs inside a row's own click handler sets freshFriendShow instead, and update redraws on
 * the next frame.
 */
#include "scene/FriendList.h"

#include <algorithm>
#include <string>

#include "bridge/JavaRequests.h"
#include "common/LayoutLookup.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "scene/FriendInfo.h"
#include "scene/FriendRequestNode.h"
#include "scene/FriendSearchAndAdd.h"
#include "scene/GIvedTiliLayer.h"
#include "scene/SceneManager.h"

namespace {

constexpr uint8_t kDimOpacity = 180;
constexpr int kDimZOrder = 0;
constexpr int kLayoutZOrder = 0;
constexpr int kSearchZOrder = 0;
constexpr int kInboxZOrder = 0;
constexpr int kBadgeZOrder = 0;
// Friends held at most: as many as one friend-list answer of the Java side may bring.
constexpr size_t kMaxFriendRecords = 1000;

}  // namespace

FriendList* FriendList::s_instance = nullptr;

// init, not this method, stores s_instance. A new list is autoreleased, so the caller must add it
// to a parent or retain it before the pool is drained.
FriendList* FriendList::getInstance() {
    if (s_instance != nullptr) return s_instance;
    auto* list = new FriendList();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

FriendList::~FriendList() {
    // A closed list may be destroyed after a newer one has been built; the comparison keeps it
    // from clearing the newer one's pointer.
    if (s_instance == this) s_instance = nullptr;
}

bool FriendList::init() {
    if (!LayerBase::init()) return false;
    // Set before loadFinishCallBack, so that replies to the requests made there can find the list
    // through getCurInstance.
    s_instance = this;
    loadFinishCallBack();
    return true;
}

void FriendList::loadFinishCallBack() {
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
    addBackKeyListener([this] { cancleBtnCallBack(nullptr); });

    layout::addDimLayer(this, kDimOpacity, kDimZOrder);
    layoutRoot = layout::addCentredLayout(this, kLayoutFile, kLayoutZOrder);
    if (auto* close = layout::find<engine::ui::Button>(layoutRoot, kCloseButton))
        close->addClickEventListener([this](engine::Ref* sender) { cancleBtnCallBack(sender); });
    if (auto* search = layout::find<engine::ui::Button>(layoutRoot, kSearchButton))
        search->addClickEventListener([this](engine::Ref* sender) { addBtnCallBack(sender); });
    scrollView = layout::find<engine::ui::ScrollView>(layoutRoot, kScrollView);
    if (scrollView) {
        scrollView->setBounceEnabled(true);
        scrollView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        scrollView->removeAllChildrenWithCleanup(true);
    }
    pendingRequests = UserInfo::getInstance()->getAllFriendRequest();
    engine::log("------friedd:%d", static_cast<int>(pendingRequests.size()));
    SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_FRIEND_LIST);
    inboxButton = layout::find<engine::ui::Button>(layoutRoot, kInboxButton);
    if (inboxButton)
        inboxButton->addClickEventListener([this](engine::Ref* sender) { addXiaoXiCallBack(sender); });

    checkSendedPowerCount();
    // Asked for only after scrollView and inboxButton have been looked up, because the reply draws
    // into the scroll view.
    getFriendList();
    scheduleUpdate();
}

// The flag is cleared before drawing, so a change reported during the draw still gets its own
// redraw. Several changes within one frame cost a single redraw.
void FriendList::update(float) {
    if (!freshFriendShow) return;
    freshFriendShow = false;
    showFriendList(friendRecords);
}

void FriendList::doNativeFriendInfo(std::vector<_UserShowInfo> friends) {
    friendRecords = std::move(friends);
    showFriendList(friendRecords);
}

void FriendList::addConfirmFiredToShowList(_UserShowInfo info) {
    // With 999 friends held one more is accepted; with 1000 the new record is logged and dropped,
    // and the list stays as drawn.
    if (friendRecords.size() >= kMaxFriendRecords) {
        engine::log("friend profile %d dropped: %d friends are held", info.userId,
                    static_cast<int>(friendRecords.size()));
        return;
    }
    friendRecords.push_back(std::move(info));
    showFriendList(friendRecords);
}

void FriendList::deleteFriendCallBack(int userId) {
    auto it = std::find_if(friendRecords.begin(), friendRecords.end(),
                           [userId](const _UserShowInfo& f) { return f.userId == userId; });
    if (it == friendRecords.end()) return;
    friendRecords.erase(it);
    freshFriendShow = true;
}

void FriendList::doNativeShowYaoqingBtn(int userId) {
    if (UserInfo::getInstance()->getboolKeyInfo(userKeyFor(userkey::kYaoqingFriend, userId).c_str()))
        return;
    // Only rows of the current drawing are searched, so a report for a friend without a row does
    // nothing.
    auto it = std::find_if(shownFriendRows.begin(), shownFriendRows.end(),
                           [userId](const FriendInfo* row) { return row->getInfo().userId == userId; });
    if (it != shownFriendRows.end()) (*it)->addYaoqingBtn();
}

void FriendList::addXiaoxiTanhao() {
    if (inboxButton == nullptr) return;
    // Emptying the button first keeps repeated calls from stacking badges.
    inboxButton->removeAllChildrenWithCleanup(true);
    engine::Node* badge = layout::addLayout(inboxButton, kBadgeFile, kBadgeZOrder, true);
    badge->setPosition(kBadgeX, kBadgeY);
}

void FriendList::deleteXiaoxiTanhao() {
    if (inboxButton) inboxButton->removeAllChildrenWithCleanup(true);
}

void FriendList::showFriendList(std::vector<_UserShowInfo> records) {
    // Both hold plain pointers to rows that the scroll view is about to release, so they are
    // cleared before its children are removed.
    shownFriendRows.clear();
    invitingRow = nullptr;
    if (scrollView == nullptr) return;
    scrollView->removeAllChildrenWithCleanup(true);

    // The height counts the requests held before they are read again below, so a request that
    // came or went since the last read leaves the content one row off until the next redraw.
    const size_t rows = pendingRequests.size() + records.size();
    engine::Size inner = scrollView->getInnerContainerSize();
    // Two requests and ten friends need 12 * 38 = 456. In a view 500 high the content stays 500,
    // so that the rows still start at the top edge.
    inner.height = std::max(kRowHeight * static_cast<float>(rows), scrollView->getContentSize().height);
    scrollView->setInnerContainerSize(inner);
    const float width = scrollView->getInnerContainerSize().width;
    const float height = scrollView->getInnerContainerSize().height;
    pendingRequests = UserInfo::getInstance()->getAllFriendRequest();

    // The slot advances only when a row is placed, so a row that could not be created leaves no
    // gap.
    int slot = 0;
    const auto place = [&](engine::Node* row) {
        // Rows are placed by their centre, counted down from the top: with a height of 456, slot 0
        // lies at 456 - 19 = 437 and slot 1 at 399.
        row->setPosition(width / 2.f, height - kRowHeight / 2.f - kRowHeight * static_cast<float>(slot));
        ++slot;
    };
    for (int id : pendingRequests) {
        FriendRequestNode* row = FriendRequestNode::create(id);
        if (row == nullptr) continue;
        // Placing comes before repushBtnInView, which adds the row's position to that of its
        // buttons.
        place(row);
        row->repushBtnInView(scrollView);
        scrollView->addChild(row);
    }
    for (const _UserShowInfo& record : records) {
        FriendInfo* row = FriendInfo::create(record);
        if (row == nullptr) continue;
        place(row);
        row->repushBtnInView(scrollView);
        scrollView->addChild(row);
        shownFriendRows.push_back(row);
        // Asked once the row is in shownFriendRows, where doNativeShowYaoqingBtn looks for it when
        // the answer comes.
        checkUserOnLine(record.userId);
    }

    UserInfo* user = UserInfo::getInstance();
    // When an update is due, the invited and gift flags of the given records are reset. The update
    // flag is switched off right after, so later redraws keep the marks set since.
    if (user->getboolKeyInfo(userkey::kRuolianwangNeedUpdate)) {
        for (const _UserShowInfo& record : records) {
            user->setBoolUserInfo(userKeyFor(userkey::kYaoqingFriend, record.userId).c_str(), false);
            user->setBoolUserInfo(userKeyFor(userkey::kSendFriend, record.userId).c_str(), false);
        }
    }
    user->setBoolUserInfo(userkey::kRuolianwangNeedUpdate, false);
}

void FriendList::cancleBtnCallBack(engine::Ref*) {
    SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_NONE);
    // The instance is cleared first so that replies no longer reach a closing list. Removal comes
    // last because it may destroy this object.
    if (s_instance == this) s_instance = nullptr;
    removeFromParentAndCleanup(true);
}

void FriendList::addBtnCallBack(engine::Ref*) {
    if (FriendSearchAndAdd* search = FriendSearchAndAdd::create()) addChild(search, kSearchZOrder);
}

void FriendList::addXiaoXiCallBack(engine::Ref*) {
    if (GIvedTiliLayer* inbox = GIvedTiliLayer::create()) layoutRoot->addChild(inbox, kInboxZOrder);
}
