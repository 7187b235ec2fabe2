#include "scene/FriendList.h"

#include <algorithm>
#include <cstdio>

#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"

FriendList* FriendList::s_instance = nullptr;

FriendList::~FriendList() {
    if (s_instance == this) s_instance = nullptr;
}

bool FriendList::init() {
    if (!LayerBase::init()) return false;
    s_instance = this;
    return true;
}

void FriendList::doNativeFriendInfo(std::vector<_UserShowInfo> friends) {
    friendRecords = std::move(friends);
    inviteShown.clear();
}

void FriendList::addConfirmFiredToShowList(_UserShowInfo info) {
    friendRecords.push_back(std::move(info));
}

void FriendList::doNativeShowYaoqingBtn(int userId) {
    const bool listed =
        std::any_of(friendRecords.begin(), friendRecords.end(),
                    [userId](const _UserShowInfo& f) { return f.userId == userId; });
    if (!listed) return;
    if (UserInfo::getInstance()->getboolKeyInfo(userKeyFor(userkey::kYaoqingFriend, userId).c_str()))
        return;
    inviteShown.insert(userId);
}
