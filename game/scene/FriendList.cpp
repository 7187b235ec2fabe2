#include "scene/FriendList.h"

#include <algorithm>
#include <cstdio>

#include "common/UserInfo.h"

namespace {

constexpr const char* kInvitedKeyFormat = "yaoqing_%d";

}  // namespace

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
    char key[40];
    std::snprintf(key, sizeof key, kInvitedKeyFormat, userId);
    if (UserInfo::getInstance()->getboolKeyInfo(key)) return;
    inviteShown.insert(userId);
}
