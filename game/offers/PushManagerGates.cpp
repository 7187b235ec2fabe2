// The offer manager's gates and choosers: which offer a screen's request opens, by the push
// configuration, the consumer group and the wingman sets still unbought; and the festival
// plane grant.
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "bridge/JavaRequests.h"
#include "common/File/JsonSave.h"
#include "common/TextEncoding.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/base/Random.h"
#include "offers/PushManager.h"

namespace {

// Push-config values: the switches read here (a switch is on only at 1).
constexpr int kSwitchOn = 1;
// A pack's switch index is this base plus the pack number, so pack 2 is read from field 5. The
// four diamond fields must stay consecutive.
constexpr int kDiamondSwitchField0 = 3;  // 3 to 6: diamond packs 0 to 3
constexpr int kTuhaoSwitchField = 8;
constexpr int kTehuiSwitchField = 9;
constexpr int kJizuSwitchField = 10;
constexpr int kLastGroup = 2;

// Wingman-set draw: halves between two unbought sets, else these bounds for sets 0 and 1.
constexpr float kTwoSetsSplit = 0.5f;
// These are cumulative bounds, not separate chances: set 1 gets the stretch from 0.35 to 0.7, and
// set 2 the 0.30 left above it.
constexpr float kSet0Bound = 0.35f;
constexpr float kSet1Bound = 0.7f;
constexpr const char* kUnbought = "0";

// Diamond top-up: group 0 takes pack 0 below 60 and pack 2 below 208, groups 1 and 2 pack 1
// below 88; pack 3 is every group's last choice.
constexpr float kGroup0Pack0Below = 60.f;
constexpr float kGroup0Pack2Below = 208.f;
constexpr float kGroup12Pack1Below = 88.f;
constexpr int kNoPack = -1;

// Festival grants: fighters 1 and 2, in this order.
struct FestivalGrant {
    // Counted from 1, as in the player keys; the price list counts from 0, hence the minus one at
    // the refund.
    int fighter;
    const char* toast;
};
constexpr std::array<FestivalGrant, 2> kFestivalGrants = {
    FestivalGrant{1, "Havoc Storm Unlocked，return %d Diamond！"},
    FestivalGrant{2, "Nether Soul Unlocked，return %d Diamond！"},
};

bool switchOn(int field) { return getPushConfigInfo().values[field] == kSwitchOn; }

// Groups outside 0 to 2, negative ones included, are refused even when the caller forces the
// offer.
bool groupServed() {
    const int group = UserInfo::getInstance()->getGonsumerGroups();
    return group >= 0 && group <= kLastGroup;
}

bool diamondPackOn(int pack) { return switchOn(kDiamondSwitchField0 + pack); }

}  // namespace

void PushManager::pushFunc_tehui(engine::Node* parent, int zOrder, bool, bool, bool forced) {
    if (!switchOn(kTehuiSwitchField) && !forced) return;
    if (!groupServed()) return;
    showTehuiGift(parent, zOrder, true, true);
}

// Forcing bypasses only the switch. The variant still follows from what the player owns at this
// moment.
void PushManager::pushFunc_tuhao(engine::Node* parent, int zOrder, bool, bool, bool forced) {
    if (!switchOn(kTuhaoSwitchField) && !forced) return;
    UserInfo* user = UserInfo::getInstance();
    constexpr int kPhoenixPair = 3;
    const bool both = user->getboolKeyInfo(userKeyFor(userkey::kPlaneState, kPhoenixPair).c_str()) &&
                      user->getboolKeyInfo(userKeyFor(userkey::kWingState, kPhoenixPair).c_str());
    showTuhaoGift(both ? 1 : 0, parent, zOrder, true, true);
}

void PushManager::pushFunc_jizu(engine::Node* parent, int zOrder, bool, bool, bool forced) {
    if (!switchOn(kJizuSwitchField) && !forced) return;
    if (!groupServed()) return;
    showAircrewGift(drawWingmanSet(engine::random01()), parent, zOrder, true, true);
}

// The position in the state list is the set number, and only the exact text "0" counts as
// unbought. With states 1, 0, 0 the list holds sets 1 and 2, and r = 0.5 gives set 2 because the
// halves test is strict.
int PushManager::drawWingmanSet(float r) {
    const std::vector<std::string>& state = UserInfo::getInstance()->jizuGiftState;
    std::vector<int> unbought;
    for (size_t n = 0; n < state.size(); ++n) {
        if (state[n] == kUnbought) unbought.push_back(static_cast<int>(n));
    }
    if (unbought.size() == 1) return unbought[0];
    if (unbought.size() == 2) return r < kTwoSetsSplit ? unbought[0] : unbought[1];
    // Reached for every count other than one or two, including none unbought. The bounds belong to
    // their own set: 0.35 gives set 0, 0.7 gives set 1, and 0.71 gives set 2.
    if (r <= kSet0Bound) return 0;
    if (r <= kSet1Bound) return 1;
    return 2;
}

// A pack that is switched off passes the request on to the next larger one. In group 0 a need of
// 30 gives pack 0, or pack 2 when pack 0 is off, or pack 3 when both are off. The limits are
// strict, so a need of exactly 60 goes past pack 0.
int PushManager::chooseDiamondPack(float need, int group) {
    if (group == 0) {
        if (need < kGroup0Pack0Below && diamondPackOn(0)) return 0;
        if (need < kGroup0Pack2Below && diamondPackOn(2)) return 2;
        return diamondPackOn(3) ? 3 : kNoPack;
    }
    if (group == 1 || group == 2) {
        if (need < kGroup12Pack1Below && diamondPackOn(1)) return 1;
        return diamondPackOn(3) ? 3 : kNoPack;
    }
    return kNoPack;
}

void PushManager::showPushZuanshi(float need, engine::Node* parent, int zOrder, bool unused,
                                  bool tip) {
    UserInfo* user = UserInfo::getInstance();
    if (!user->getIsLevelAllow()) return;
    // When no pack fits, the default branch does nothing, so a pop-up already open stays as it is.
    switch (chooseDiamondPack(need, user->getGonsumerGroups())) {
        case 0: showDiamond0(parent, zOrder, unused, tip); break;
        case 1: showDiamond1(parent, zOrder, unused, tip); break;
        case 2: showDiamond2(parent, zOrder, unused, tip); break;
        case 3: showDiamond3(parent, zOrder, unused, tip); break;
        default: break;
    }
}

void PushManager::duanwuBuyTuhao() {
    UserInfo* user = UserInfo::getInstance();
    if (!user->isActivityDuanwuOpening()) return;
    const int calls = user->getIntegerKeyInfo(userkey::kDuanwuBuyTuhao);
    // The stored count doubles as the index of the next grant: 0 gives fighter 1, 1 gives fighter
    // 2, and from 2 on only the count moves.
    if (calls >= 0 && calls < static_cast<int>(kFestivalGrants.size())) {
        const FestivalGrant& grant = kFestivalGrants[static_cast<size_t>(calls)];
        const std::string owned = userKeyFor(userkey::kPlaneState, grant.fighter);
        if (!user->getboolKeyInfo(owned.c_str())) {
            user->setBoolUserInfo(owned.c_str(), true);
            user->setIntegerUserInfo(userKeyFor(userkey::kPlaneEvolveLevel, grant.fighter).c_str(), 0);
        } else {
            const int refund = user->planePrice[static_cast<size_t>(grant.fighter - 1)];
            user->addUserDiamond(refund);
            std::string text = GBKToUTF8(grant.toast);
            // Each toast text must contain "%d": without it find returns npos and replace throws
            // std::out_of_range. A refund of 300 reads "return 300 Diamond".
            text.replace(text.find("%d"), 2, std::to_string(refund));
            systemToast(text);
        }
    }
    // Counting stops at the largest int, because one more step would overflow a signed value.
    if (calls < std::numeric_limits<int>::max())
        user->setIntegerUserInfo(userkey::kDuanwuBuyTuhao, calls + 1);
}
