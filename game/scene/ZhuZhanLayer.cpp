/*
 * Runs the picker from loading its textures to starting the battle. init only registers the layer
 * and its textures; loadFinishCallBack builds the screen, lists the sorted candidates and then
 * offers the invite buttons. The rows report presses back through getOpen, and selectRow keeps at
 * most one of them selected, standing a highlight in its place. The row and highlight pointers are
 * plain pointers to children of the scroll view, so showFriendList resets them whenever it
 * rebuilds the list. Assist counts and invitation marks live in UserInfo under keys made from the
 * user id, which is also the row's tag.
 */
#include "scene/ZhuZhanLayer.h"

#include <algorithm>

#include "common/LayoutLookup.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/base/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "scene/ChallengeLayer.h"
#include "scene/SceneManager.h"
#include "scene/ZhuZhanFriendInfo.h"

namespace {

using engine::ui::Button;

constexpr uint8_t kDimOpacity = 180;
constexpr const char* kSampleName = "Player's Nickname";
constexpr const char* kSampleDate = "2015-10-20";
constexpr int kSamplePlanes = 6;
constexpr int kSampleWings = 7;
constexpr int kSamplePlaneLevel = 20;
constexpr int kSampleWingLevel = 15;
constexpr int kSamplePower = 10000;
constexpr int kSamplePowerStep = 100;
constexpr const char* kTextures[] = {"NewUI/HaoYou/haoyoujiemian_hetu.png",
                                     "NewUI/HaoYou/haoyoujiemian_tianjiahaoyou_hetu.png"};

}  // namespace

ZhuZhanLayer* ZhuZhanLayer::s_instance = nullptr;

ZhuZhanLayer* ZhuZhanLayer::getInstance() {
    // init registers the new picker, so later calls return that one until it closes. It is not
    // attached to a parent here; that is left to the caller.
    if (s_instance != nullptr) return s_instance;
    return engine::makeAutoreleased<ZhuZhanLayer>();
}

ZhuZhanLayer::~ZhuZhanLayer() {
    if (s_instance == this) s_instance = nullptr;
}

bool ZhuZhanLayer::init() {
    if (!LayerBase::init()) return false;
    s_instance = this;
    setSearchPath(kSearchPath);
    // Taken from the array, so the announced count matches the number of addReource calls below.
    setNum(static_cast<int>(std::size(kTextures)));
    for (const char* texture : kTextures) addReource(RESOURCE_SHEET, texture);
    return true;
}

void ZhuZhanLayer::loadFinishCallBack() {
    layout::swallowTouches(this);
    addBackKeyListener([this] { cancleBtnCallBack(nullptr); });
    layout::addDimLayer(this, kDimOpacity, 0);
    layoutRoot = layout::addCentredLayout(this, kLayoutFile, 0);
    if (auto* cancel = layout::find<Button>(layoutRoot, kCancelButton))
        cancel->addClickEventListener([this](engine::Ref* sender) { cancleBtnCallBack(sender); });
    if (auto* ok = layout::find<Button>(layoutRoot, kOkButton))
        ok->addClickEventListener([this](engine::Ref* sender) { okBtnCallBack(sender); });
    scrollView = layout::find<engine::ui::ScrollView>(layoutRoot, kScrollView);
    if (scrollView) {
        scrollView->setBounceEnabled(true);
        scrollView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        scrollView->removeAllChildrenWithCleanup(true);
    }
    SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_ASSIST_PICKER);

    candidates.clear();
    // The rows must exist before the invite checks, which search shownRows by id. The sort puts
    // the largest id on top, so the ten lowest ids checked next, 20000455 to 20000464, are the
    // bottom ten of the fifteen rows.
    doNativeFriendInfo(sortUserInfo(sampleCandidates()));
    for (int i = 0; i < kOnlineChecks; ++i) doNativeShowYaoqingBtn(kSampleFirstId + i);
}

std::vector<_UserShowInfo> ZhuZhanLayer::sampleCandidates() {
    std::vector<_UserShowInfo> records;
    for (int i = 0; i < kSampleCount; ++i) {
        _UserShowInfo r;
        r.userId = kSampleFirstId + i;
        r.nick_name = kSampleName;
        // Plane and wing ids wrap round while levels and power keep rising: the last record, i =
        // 14, gets plane 2 at level 34, wing 0 at level 29 and power 11400.
        r.planeId = i % kSamplePlanes;
        r.planeLvl = i + kSamplePlaneLevel;
        r.wingid = i % kSampleWings;
        r.wingLvl = i + kSampleWingLevel;
        r.zhanli = kSamplePower + kSamplePowerStep * i;
        r.date = kSampleDate;
        records.push_back(std::move(r));
    }
    return records;
}

std::vector<_UserShowInfo> ZhuZhanLayer::sortUserInfo(std::vector<_UserShowInfo> records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const _UserShowInfo& a, const _UserShowInfo& b) { return a.userId > b.userId; });
    return records;
}

void ZhuZhanLayer::doNativeFriendInfo(std::vector<_UserShowInfo> records) {
    // The picker keeps its own list and hands showFriendList a copy.
    candidates = std::move(records);
    showFriendList(candidates);
}

void ZhuZhanLayer::showFriendList(std::vector<_UserShowInfo> records) {
    // These pointers are dropped before the view's children are removed, so none is left pointing
    // at a destroyed node, even when the method returns early for want of a scroll view.
    shownRows.clear();
    invitingRow = nullptr;
    // The rows go with the view's children; so does the highlight.
    selectedRow = nullptr;
    highlight = nullptr;
    if (scrollView == nullptr) return;
    scrollView->removeAllChildrenWithCleanup(true);
    engine::Size inner = scrollView->getInnerContainerSize();
    // Fifteen rows of 37 need 555; a shorter list still fills the visible height, so its rows
    // start at the top.
    inner.height = std::max(kRowHeight * static_cast<float>(records.size()), scrollView->getContentSize().height);
    scrollView->setInnerContainerSize(inner);
    const float width = inner.width;
    for (size_t i = 0; i < records.size(); ++i) {
        ZhuZhanFriendInfo* row = ZhuZhanFriendInfo::create(records[i]);
        // Positions follow the record's index, so a row that fails to build leaves a gap and the
        // others keep their places.
        if (row == nullptr) continue;
        // Rows are placed by their centres, from the top down: with a height of 555 the first
        // stands at 536.5 and the fifteenth at 18.5.
        row->setPosition(width / 2.f, inner.height - kRowHeight / 2.f - kRowHeight * static_cast<float>(i));
        row->repushBtnInView(scrollView);
        scrollView->addChild(row);
        Button* invite = Button::create(kInviteNormal, kInvitePressed, kInvitePressed,
                                        engine::ui::TextureResType::PLIST);
        // The listener holds the row without owning it. That works because button and row are
        // children of the same view and are removed together when the list is rebuilt.
        invite->addClickEventListener([row](engine::Ref* sender) { row->yaoqingTouchCallBack(sender); });
        invite->setPosition(row->getPosition());
        scrollView->addChild(invite);
        // Stays hidden and disabled until doNativeShowYaoqingBtn finds that the candidate may be
        // invited.
        invite->setEnabled(false);
        invite->setVisible(false);
        row->setInviteButton(invite);
        shownRows.push_back(row);
    }

    UserInfo* user = UserInfo::getInstance();
    if (user->getboolKeyInfo(userkey::kRuolianwangNeedUpdate)) {
        for (const _UserShowInfo& record : records) {
            user->setBoolUserInfo(userKeyFor(userkey::kYaoqingFriend, record.userId).c_str(), false);
            user->setBoolUserInfo(userKeyFor(userkey::kSendFriend, record.userId).c_str(), false);
            user->setIntegerUserInfo(userKeyFor(userkey::kZhuzhanCount, record.userId).c_str(), 0);
        }
    }
    // Cleared so that the reset above runs once each time the flag is set; without a scroll view
    // the method returns earlier and the flag keeps its value.
    user->setBoolUserInfo(userkey::kRuolianwangNeedUpdate, false);
}

void ZhuZhanLayer::doNativeShowYaoqingBtn(int userId) {
    // A candidate already marked as invited gets no button, and an id without a shown row is
    // ignored.
    if (UserInfo::getInstance()->getboolKeyInfo(userKeyFor(userkey::kYaoqingFriend, userId).c_str())) return;
    auto it = std::find_if(shownRows.begin(), shownRows.end(),
                           [userId](const ZhuZhanFriendInfo* row) { return row->getInfo().userId == userId; });
    if (it != shownRows.end()) (*it)->addYaoqingBtn();
}

void ZhuZhanLayer::selectRow(ZhuZhanFriendInfo* row) {
    if (row == nullptr || scrollView == nullptr) return;
    if (selectedRow != nullptr) {
        // Read before the selection is cleared, as it decides below whether the same row was
        // pressed again.
        const int tag = selectedRow->getTag();
        selectedRow->setVisible(true);
        selectedRow = nullptr;
        if (highlight) highlight->removeFromParentAndCleanup(true);
        highlight = nullptr;
        // Pressing the selected row again only deselects it; pressing another row goes on to
        // select that one.
        if (tag == row->getTag()) return;
    }
    row->setVisible(false);
    selectedRow = row;
    // The highlight takes the hidden row's position and repeats its four texts, so the entry seems
    // to change its look in place.
    highlight = layout::addLayout(scrollView, ZhuZhanFriendInfo::kHighlightFile, 0, false, row->getPosition());
    const _UserShowInfo& info = row->getInfo();
    layout::setText(highlight, "Text_1", info.nick_name);
    layout::setText(highlight, "Text_2", std::to_string(info.userId));
    layout::setText(highlight, "Text_3", std::to_string(info.zhanli));
    layout::setText(highlight, "Text_4", std::to_string(ZhuZhanFriendInfo::assistValue(info)));
}

void ZhuZhanLayer::close() {
    SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_NONE);
    // Cleared before the removal, so getOpen no longer returns this picker even if something still
    // holds a reference to it.
    if (s_instance == this) s_instance = nullptr;
    removeFromParentAndCleanup(true);
}

void ZhuZhanLayer::cancleBtnCallBack(engine::Ref*) { close(); }

void ZhuZhanLayer::okBtnCallBack(engine::Ref*) {
    UserInfo* user = UserInfo::getInstance();
    if (selectedRow != nullptr) {
        const std::string key = userKeyFor(userkey::kZhuzhanCount, selectedRow->getTag());
        // The stored count keeps growing with each OK; the cap of two applies only where
        // assistValue reads it.
        user->setIntegerUserInfo(key.c_str(), user->getIntegerKeyInfo(key.c_str()) + 1);
    }
    // Closing may release the last other reference while this method, called from the picker's own
    // button, is still running; this one keeps the picker alive until the return.
    engine::RefPtr<ZhuZhanLayer> keep(this);
    close();
    // Set before startGame, so the flag is already in place when the run starts.
    user->zhuzhanSelected = true;
    if (ChallengeLayer* lobby = ChallengeLayer::getInstance()) lobby->startGame();
}
