#include "scene/LayerReward.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/JavaRequests.h"
#include "common/SaturatingMath.h"
#include "common/TextHelpers.h"
#include "common/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/platform/Value.h"

namespace {

constexpr const char* kAmountSeparator = ";";

// Leading digits as atoi reads them, without its overflow behaviour; 0 for a missing part. A
// reward only ever adds: a negative amount pays nothing.
int amountAt(const std::vector<std::string>& parts, size_t index) {
    return index < parts.size() ? std::max(0, engine::Value(parts[index]).asInt()) : 0;
}

}  // namespace

LayerReward* LayerReward::m_instance = nullptr;

LayerReward::~LayerReward() {
    if (m_instance == this) m_instance = nullptr;
}

bool LayerReward::init() {
    if (!LayerBase::init()) return false;
    m_instance = this;
    return true;
}

int LayerReward::currentBoard() {
    switch (UserInfo::getInstance()->challengeTier) {
        case 0: return kBoardOfTier0;
        case 1: return kBoardOfTier1;
        default: return kNoBoard;
    }
}

void LayerReward::paihangRewardCallback(int rank, const char* ownReward, const char* rewardTable) {
    (void)rewardTable;  // the table is only shown, by the full notice
    const std::vector<std::string> parts =
        split(ownReward != nullptr ? ownReward : "", kAmountSeparator);
    place = saturatingSum(rank, 1);
    gold = amountAt(parts, 0);
    energy = amountAt(parts, 1);
    diamonds = amountAt(parts, 2);
    rewardWaiting = true;
    const int board = currentBoard();
    if (board != kNoBoard) getPaiHangRewardSubmit(board);
}

void LayerReward::paihangRewardSubmitCallback(bool accepted) {
    if (!accepted) return;
    if (!rewardWaiting) {
        engine::log("ranking reward claim dropped: no reward is waiting to be paid");
        return;
    }
    rewardWaiting = false;
    UserInfo* user = UserInfo::getInstance();
    user->addUserGold(gold);
    user->addUserEnergy(energy);
    user->addUserDiamond(diamonds);
}
