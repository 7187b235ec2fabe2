// The friend list: the player's friends as the Java side sends them, with their invite buttons
// and the badge for waiting stamina gifts. So far it holds only what the Java-side callbacks
// hand it.
#pragma once

#include <set>
#include <vector>

#include "bridge/JavaRecords.h"
#include "common/LayerBase.h"

class FriendList : public LayerBase {
public:
    ENGINE_CREATE_FUNC(FriendList)
    ~FriendList() override;
    bool init() override;

    // The friend list while it exists, else null; never creates one.
    static FriendList* getCurInstance() { return s_instance; }

    // Friend list answer: replaces the friend rows.
    void doNativeFriendInfo(std::vector<_UserShowInfo> friends);
    // A newly confirmed friend: appended to the rows.
    void addConfirmFiredToShowList(_UserShowInfo info);
    // Online answer for a friend: shows the invite button on that friend's row unless the bool
    // key "yaoqing_<id>" says the friend was invited already.
    void doNativeShowYaoqingBtn(int userId);
    // The badge for waiting stamina gifts.
    void addXiaoxiTanhao() { badgeShown = true; }
    void deleteXiaoxiTanhao() { badgeShown = false; }

    const std::vector<_UserShowInfo>& getFriends() const { return friendRecords; }
    bool isInviteShown(int userId) const { return inviteShown.count(userId) != 0; }
    bool isBadgeShown() const { return badgeShown; }

private:
    static FriendList* s_instance;

    std::vector<_UserShowInfo> friendRecords;
    std::set<int> inviteShown;
    bool badgeShown = false;
};
