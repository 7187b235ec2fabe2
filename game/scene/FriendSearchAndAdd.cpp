/*
 * Runs the pop-up for finding players by id and for sending requests to recommended ones. init
 * wires the layout and asks for recommendations, which refreshRecommendView draws as rows. A typed
 * id goes through searchedIdOf and searchBtnCallBack, and the profile that comes back is shown by
 * updateSearchInfoShow as a card. The rows and the recommended vector are tied by index, through
 * the tag on each add button, so the two must be replaced together.
 */
#include "scene/FriendSearchAndAdd.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "bridge/JavaRequests.h"
#include "common/LayoutLookup.h"
#include "common/TextEncoding.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "scene/LayerTask.h"
#include "scene/SceneManager.h"
#include "scene/SingleUserInfo.h"

namespace {

using engine::ui::Button;

constexpr uint8_t kDimOpacity = 180;
constexpr int kDimZOrder = 0;
constexpr int kLayoutZOrder = 0;
// Friend requests sent to recommended players count for daily task kind 7.
constexpr int kFriendRequestTaskKind = 7;

void toast(const char* text) { systemToast(GBKToUTF8(text)); }

}  // namespace

FriendSearchAndAdd* FriendSearchAndAdd::s_instance = nullptr;

FriendSearchAndAdd::~FriendSearchAndAdd() {
    // Compared first, so that an old pop-up destroyed late does not clear the pointer of a newer
    // one.
    if (s_instance == this) s_instance = nullptr;
}

bool FriendSearchAndAdd::init() {
    if (!LayerBase::init()) return false;
    searchedId = 0;
    ownId = 0;
    s_instance = this;
    layout::swallowTouches(this);
    addBackKeyListener([this] { cancalBtnCallBack(nullptr); });
    layout::addDimLayer(this, kDimOpacity, kDimZOrder);
    engine::Node* root = layout::addCentredLayout(this, kLayoutFile, kLayoutZOrder);

    engine::Node* panel = layout::find<engine::Node>(root, kPanel);
    if (auto* close = layout::find<Button>(panel, kCloseButton))
        close->addClickEventListener([this](engine::Ref* sender) { cancalBtnCallBack(sender); });
    scrollView = layout::find<engine::ui::ScrollView>(panel, kScrollView);
    if (scrollView) scrollView->removeAllChildrenWithCleanup(true);
    if (auto* search = layout::find<Button>(panel, kSearchButton))
        search->addClickEventListener([this](engine::Ref* sender) { searchBtnCallBack(sender); });
    ownId = UserInfo::getInstance()->getIntegerKeyInfo(userkey::kUserId);
    if (auto* own = layout::find<engine::ui::Text>(panel, kOwnIdText))
        own->setString(std::to_string(ownId));
    textField = layout::find<engine::ui::TextField>(panel, kTextField);
    if (textField) textField->setPlaceHolder("");

    // Comes last because the reply fills the scroll view looked up above.
    getRandomFriends();
    return true;
}

// Reads a leading whole number and ignores what follows it: " 12ab" gives 12, "-5" gives -5 and
// "abc" gives 0. An empty result means that the number does not fit an int, as with "2147483648".
std::optional<int> FriendSearchAndAdd::searchedIdOf(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    size_t end = i;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end == i) return 0;
    int64_t value = 0;
    const auto [ptr, error] = std::from_chars(text.data() + i, text.data() + end, value);
    // A run of digits too long even for 64 bits is reported by from_chars as an error and ends
    // here.
    if (error != std::errc{} || ptr != text.data() + end) return std::nullopt;
    // The sign is applied in 64 bits, so "-2147483648" is still accepted although its digits alone
    // exceed the int range.
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

void FriendSearchAndAdd::cancalBtnCallBack(engine::Ref*) {
    SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_NONE);
    // Cleared before the removal, which may destroy this object and therefore stands last.
    if (s_instance == this) s_instance = nullptr;
    removeFromParentAndCleanup(true);
}

void FriendSearchAndAdd::searchBtnCallBack(engine::Ref*) {
    const std::string text = textField ? textField->getString() : "";
    if (text.empty()) {
        toast(kEmptyToast);
        return;
    }
    // Digits past the range of a user id name nobody: nothing is asked.
    const std::optional<int> id = searchedIdOf(text);
    if (!id) {
        toast(kEmptyToast);
        return;
    }
    // Kept in the member because the profile arrives later, and updateSearchInfoShow passes this
    // id to the card.
    searchedId = *id;
    if (searchedId == ownId) {
        toast(kOwnIdToast);
        return;
    }
    SceneManager::shareSceneManager()->setUserInfoShowLayer(USER_INFO_LAYER_FRIEND_SEARCH);
    getUserInfo(searchedId);
}

void FriendSearchAndAdd::updateSearchInfoShow(_UserShowInfo profile) {
    // The name is copied before the profile is moved into the card; afterwards its content could
    // not be relied on.
    const std::string name = profile.nick_name;
    SingleUserInfo* card = SingleUserInfo::create(std::move(profile), false);
    if (card == nullptr) return;
    card->setShowInfoBySelectUserInfo(searchedId, name);
    addChild(card, kCardZOrder);
}

void FriendSearchAndAdd::refreshRecommendView(std::vector<_FriendsOfRandomInfo> players) {
    // Sent marks live in these records, so a new set of players brings its own marks and the old
    // ones are gone.
    recommended = std::move(players);
    engine::log("FriendSearchAndAdd::refreshRecommendView~~~  size:%d",
                static_cast<int>(recommended.size()));
    if (scrollView == nullptr) return;
    scrollView->removeAllChildrenWithCleanup(true);
    const engine::Size view = scrollView->getContentSize();
    const float pitch = kRowHeight + kRowGap;
    // If a row were 60 high with a gap of 10 and a top margin of 5, three players would need 3 *
    // 70 + 5 = 215.
    scrollView->setInnerContainerSize(
        engine::Size{view.width, pitch * static_cast<float>(recommended.size()) + kTopMargin});
    // Rows are counted down from the view's own height, not the inner container's.
    for (size_t i = 0; i < recommended.size(); ++i) {
        const int tag = static_cast<int>(i);
        engine::Node* row = engine::LayoutReader::createNode(kRowFile);
        row->setPosition(view.width / 2.f,
                         view.height - kTopMargin - pitch * static_cast<float>(i) - kRowHeight / 2.f);
        scrollView->addChild(row, 0, tag);
        if (auto* name = layout::find<engine::ui::Text>(row, kRowNameText))
            name->setString(recommended[i].nick_name);
        if (auto* power = layout::find<engine::ui::Text>(row, kRowPowerText))
            power->setString(std::to_string(recommended[i].zhanli));
        if (auto* add = layout::find<Button>(row, kRowAddButton)) {
            add->addClickEventListener([this](engine::Ref* sender) { addBtnClickEvent(sender); });
            // The tag is the player's index in recommended, which addBtnClickEvent uses to find
            // the record behind the tapped button.
            add->setTag(tag);
        }
    }
}

void FriendSearchAndAdd::addBtnClickEvent(engine::Ref* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    if (button == nullptr) return;
    const int tag = button->getTag();
    // Checked against the current vector, so a tag outside it is ignored instead of indexing past
    // the end.
    if (tag < 0 || tag >= static_cast<int>(recommended.size())) return;
    // A reference, not a copy: the sent mark has to stay in recommended for the next tap to see
    // it.
    _FriendsOfRandomInfo& player = recommended[static_cast<size_t>(tag)];
    if (player.requestSent) {
        toast(kSentToast);
        return;
    }
    // Marked before the request goes out, so another tap on the same player gets the toast, and
    // neither the request nor the task step is repeated.
    player.requestSent = true;
    addFriendRequest(player.userId);
    TaskData::getInstance()->triggerTask(TASK_DAILY, kFriendRequestTaskKind, 1, true);
}
