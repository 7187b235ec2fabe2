/*
 * Shows a ranking pop-up whose world and friend lists share one scroll view. Setting it up asks
 * for both lists; the answers come later through nativeRankInfo and nativeFriendListInfo, which
 * work in the player's own entry, store the rows and redraw only if their tab is showing. Changing
 * tabs redraws from the stored rows without asking again. btnEnable is off while a profile is
 * awaited, which holds back closing and further profile requests.
 */
#include "scene/PaiHang.h"

#include <algorithm>
#include <string>

#include "bridge/JavaRequests.h"
#include "common/LayoutLookup.h"
#include "common/SaturatingMath.h"
#include "common/TextEncoding.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "scene/LayerReward.h"
#include "scene/SceneManager.h"
#include "scene/SingleRankInfo.h"
#include "scene/SingleUserInfo.h"

namespace {

using engine::ui::Button;

constexpr uint8_t kDimOpacity = 180;
constexpr const char* kProfileTimerKey = "paihang_profile_wait";

int ownId() { return UserInfo::getInstance()->getIntegerKeyInfo(userkey::kUserId); }
std::string ownName() { return UserInfo::getInstance()->getStringKeyInfo(userkey::kUserName); }

}  // namespace

PaiHang* PaiHang::m_instance = nullptr;

PaiHang::~PaiHang() {
    // Clears the pointer only if it is still this object, so destroying an older pop-up does not
    // drop a newer one.
    if (m_instance == this) m_instance = nullptr;
}

bool PaiHang::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}

void PaiHang::loadFinishCallBack() {
    worldRequested = false;
    friendRequested = false;
    m_instance = this;
    UserInfo* user = UserInfo::getInstance();
    // Read once here and then used as the player's own score in both lists.
    tierBest = user->getIntegerKeyInfo(userKeyFor(userkey::kChallengeHighest, user->challengeTier).c_str());
    layout::swallowTouches(this);
    // The back key takes the same way as the close button, so btnEnable holds back both.
    addBackKeyListener([this] { cancleTouchEvent(nullptr); });
    layout::addDimLayer(this, kDimOpacity, 0);
    root = layout::addCentredLayout(this, kLayoutFile, 0);
    if (auto* close = layout::find<Button>(root, "Button_3"))
        close->addClickEventListener([this](engine::Ref* s) { cancleTouchEvent(s); });
    if (auto* reward = layout::find<Button>(root, "Button_4"))
        reward->addClickEventListener([this](engine::Ref* s) { rewardTouchEvent(s); });
    worldTab = layout::find<Button>(root, "Button_5");
    if (worldTab)
        worldTab->addTouchEventListener(
            [this](engine::Ref* s, engine::ui::TouchEventType t) { worldRankTouchEvent(s, t); });
    friendTab = layout::find<Button>(root, "Button_2");
    if (friendTab)
        friendTab->addTouchEventListener(
            [this](engine::Ref* s, engine::ui::TouchEventType t) { friendRankTouchEvent(s, t); });
    scrollView = layout::find<engine::ui::ScrollView>(root, "ScrollView_1");
    if (scrollView) {
        scrollView->setBounceEnabled(true);
        scrollView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        scrollView->removeAllChildrenWithCleanup(true);
    }
    showTabs();
    const int board = LayerReward::currentBoard();
    worldRequested = true;
    friendRequested = true;
    // Without a board neither list is asked for, yet the time-out below still starts.
    if (board != LayerReward::kNoBoard) {
        getRankListInfo(board);
        getFriendRankListInfo(board);
    }
    // Runs as an action of this layer, so closing the pop-up earlier, with cleanup, cancels the
    // check.
    runAction(engine::Sequence::create(engine::DelayTime::create(kTimeOutSeconds),
                                       engine::CallFunc::create([this] { netWorkTimeOutCheck(); })));
}

void PaiHang::showTabs() {
    if (worldTab) worldTab->setHighlighted(listType == kWorld);
    if (friendTab) friendTab->setHighlighted(listType == kFriend);
}

void PaiHang::cancleTouchEvent(engine::Ref*) {
    if (!btnEnable) return;
    btnEnable = false;
    SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_NONE);
    removeFromParentAndCleanup(true);
}

void PaiHang::rewardTouchEvent(engine::Ref*) {
    if (getServerLogInState()) {
        if (LayerReward* notice = LayerReward::create()) root->addChild(notice);
        return;
    }
    systemToast(GBKToUTF8(kNoNetworkToast));
}

void PaiHang::worldRankTouchEvent(engine::Ref*, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::ENDED) {
        rankShow(worldList);
        listType = kWorld;
    }
    // Runs for each touch phase, not just the end, because a button changes its own highlight
    // while pressed and the showing tab has to keep its mark.
    showTabs();
}

void PaiHang::friendRankTouchEvent(engine::Ref*, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::ENDED) {
        friendListShow(friendList);
        listType = kFriend;
    }
    showTabs();
}

// Stores the world rows and sees to it that the player appears among those drawn. An empty answer
// returns before worldReceived is set, so the time-out treats it like no answer.
void PaiHang::nativeRankInfo(std::vector<_PlayerInfo> rows) {
    worldList = std::move(rows);
    if (worldList.empty()) return;
    const int id = ownId();
    _PlayerInfo own;
    own.matchId = kOwnWorldMatchId;
    own.nick_name = ownName();
    // The last place comes from the server: past it, the own place stops at the end of the range.
    own.rankIndex =
        saturatingInt(engine::random01() * kUnlistedSpread + static_cast<float>(worldList.back().rankIndex));
    own.score = tierBest;
    own.userId = id;
    bool listed = false;
    auto found = std::find_if(worldList.begin(), worldList.end(),
                              [id](const _PlayerInfo& row) { return row.userId == id; });
    if (found != worldList.end()) {
        // The same id under the same name is taken over with the server's figures. Under another
        // name the row is dropped, and the own entry built above is placed instead.
        if (found->nick_name == own.nick_name) {
            own = *found;
            // Only the first kWorldRowsShown rows are drawn. A match further down keeps its server
            // place in `own` but still has to be written over a drawn row.
            listed = found - worldList.begin() < kWorldRowsShown;
        } else {
            worldList.erase(found);
        }
    }
    if (!listed) {
        if (worldList.empty()) {
            // The only row was the player's under another name: the own entry takes its place.
            worldList.push_back(own);
        } else {
            // The own entry overwrites a row; nothing shifts. Take three drawn rows with scores
            // 900, 700 and 500: a best of 600 stops at j = 2 and takes the third row with its
            // place number. A best of 400 runs to j = 3, past `last`, so the third row is still
            // overwritten but gets own.rankIndex. On equal scores the player takes the tied row.
            const size_t last = std::min(worldList.size() - 1, static_cast<size_t>(kWorldRowsShown - 1));
            size_t j = 0;
            while (j <= last && worldList[j].score > tierBest) ++j;
            _PlayerInfo& slot = worldList[std::min(j, last)];
            if (j > last) slot.rankIndex = own.rankIndex;
            slot.nick_name = own.nick_name;
            slot.score = tierBest;
            slot.userId = id;
        }
    }
    worldReceived = true;
    if (listType == kWorld) rankShow(worldList);
}

void PaiHang::nativeFriendListInfo(std::vector<_PlayerInfo> rows) {
    friendList = std::move(rows);
    _PlayerInfo own;
    own.matchId = kOwnFriendMatchId;
    own.userId = ownId();
    own.nick_name = ownName();
    own.score = tierBest;
    own.userType = kOwnFriendUserType;
    // The player is added even to an empty answer, so the friend list is never empty once
    // received.
    friendList.push_back(std::move(own));
    // Highest score first. The sort is stable and the own entry was added last, so it comes after
    // friends with the same score.
    std::stable_sort(friendList.begin(), friendList.end(),
                     [](const _PlayerInfo& a, const _PlayerInfo& b) { return a.score > b.score; });
    friendReceived = true;
    if (listType == kFriend) friendListShow(friendList);
}

// Replaces all rows in the scroll view; both tabs draw through it. `count` must not exceed
// rows.size(), as the rows are indexed without a check.
void PaiHang::layRows(const std::vector<_PlayerInfo>& rows, size_t count, bool friendPlaces) {
    if (scrollView == nullptr) return;
    scrollView->removeAllChildrenWithCleanup(true);
    engine::Size inner = scrollView->getInnerContainerSize();
    inner.height = kRowHeight * static_cast<float>(count);
    scrollView->setInnerContainerSize(inner);
    const engine::Size view = scrollView->getContentSize();
    const int id = ownId();
    for (size_t i = 0; i < count; ++i) {
        const engine::Vec2 at{view.width / 2.f, view.height - kRowHeight / 2.f - kRowHeight * static_cast<float>(i)};
        SingleRankInfo* row = SingleRankInfo::create(at, rows[i]);
        // A row that cannot be created leaves a gap, since the others take their position from i.
        if (row == nullptr) continue;
        scrollView->addChild(row);
        // Friend places come from the sorted position, so index 0 shows as 1 and equal scores
        // still get different places.
        if (friendPlaces) row->setFriendIndex(static_cast<int>(i) + 1);
        row->showGrayBgVisible(i % 2 == 0);
        if (rows[i].userId == id) row->showSelfBar();
    }
}

void PaiHang::rankShow(std::vector<_PlayerInfo> rows) {
    layRows(rows, std::min(rows.size(), static_cast<size_t>(kWorldRowsShown)), false);
    if (scrollView) scrollView->jumpToBottom();
}

void PaiHang::friendListShow(std::vector<_PlayerInfo> rows) { layRows(rows, rows.size(), true); }

void PaiHang::netWorkTimeOutCheck() {
    // Only the tab showing at this moment counts: with the friend tab open and its list received,
    // a missing world list does not close the pop-up.
    if ((listType == kWorld && worldReceived) || (listType == kFriend && friendReceived)) return;
    systemToast(GBKToUTF8(kTimeOutToast));
    removeFromParentAndCleanup(true);
}

// Asks for one profile at a time: btnEnable stays off until the answer or the timer below, and
// further requests are ignored meanwhile.
void PaiHang::askProfile(const _PlayerInfo& row) {
    if (!btnEnable) return;
    SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_RANKING);
    // Kept for the answer, because the card takes its id and name from this row and not from the
    // profile.
    selected = row;
    btnEnable = false;
    getUserInfo(row.userId);
    // An answer that never comes does not keep close and back off for good.
    scheduleOnce([this](float) { btnEnable = true; }, kTimeOutSeconds, kProfileTimerKey);
}

void PaiHang::addSingleUserInfoShow(_UserShowInfo profile) {
    // The answer came, so the fallback timer goes. Left running, it could fire during a later
    // request and turn the buttons on too early.
    unschedule(kProfileTimerKey);
    shownProfile = profile;
    if (root) {
        if (SingleUserInfo* card = SingleUserInfo::create(profile, false)) {
            card->setShowInfoBySelectUserInfo(selected.userId, selected.nick_name);
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            card->setPosition(-visible.width / 2.f, -visible.height / 2.f);
            root->addChild(card);
        }
    }
    // Done even when no card could be built, so the pop-up can be closed again.
    btnEnable = true;
}
