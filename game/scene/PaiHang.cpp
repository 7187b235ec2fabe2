#include "scene/PaiHang.h"

#include <algorithm>
#include <cstdio>

#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"

namespace {

int tierBestScore() {
    UserInfo* user = UserInfo::getInstance();
    return user->getIntegerKeyInfo(userKeyFor(userkey::kChallengeHighest, user->challengeTier).c_str());
}

}  // namespace

PaiHang* PaiHang::m_instance = nullptr;

PaiHang::~PaiHang() {
    if (m_instance == this) m_instance = nullptr;
}

bool PaiHang::init() {
    if (!LayerBase::init()) return false;
    m_instance = this;
    return true;
}

void PaiHang::nativeRankInfo(std::vector<_PlayerInfo> rows) {
    worldList = std::move(rows);
    const int ownId = UserInfo::getInstance()->getIntegerKeyInfo(userkey::kUserId);
    auto own = std::find_if(worldList.begin(), worldList.end(),
                            [ownId](const _PlayerInfo& row) { return row.userId == ownId; });
    ownWorldRow = own == worldList.end() ? -1 : static_cast<int>(own - worldList.begin());
}

void PaiHang::nativeFriendListInfo(std::vector<_PlayerInfo> rows) {
    friendList = std::move(rows);
    UserInfo* user = UserInfo::getInstance();
    _PlayerInfo own;
    own.matchId = kOwnFriendMatchId;
    own.userId = user->getIntegerKeyInfo(userkey::kUserId);
    own.nick_name = user->getStringKeyInfo(userkey::kUserName);
    own.score = tierBestScore();
    own.userType = kOwnFriendUserType;
    friendList.push_back(std::move(own));
    std::stable_sort(friendList.begin(), friendList.end(),
                     [](const _PlayerInfo& a, const _PlayerInfo& b) { return a.score > b.score; });
}

void PaiHang::addSingleUserInfoShow(_UserShowInfo profile) { shownProfile = std::move(profile); }
