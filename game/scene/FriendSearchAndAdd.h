// The friend search pop-up: the recommended players and the profile card of a searched
// player, as the Java side sends them. So far it holds only what the Java-side callbacks
// hand it.
#pragma once

#include <optional>
#include <vector>

#include "bridge/JavaRecords.h"
#include "common/LayerBase.h"

class FriendSearchAndAdd : public LayerBase {
public:
    ENGINE_CREATE_FUNC(FriendSearchAndAdd)
    ~FriendSearchAndAdd() override;
    bool init() override;

    // The friend search while it is shown, else null.
    static FriendSearchAndAdd* getInstance() { return s_instance; }

    // Recommended players answer: replaces the recommended players.
    void refreshRecommendView(std::vector<_FriendsOfRandomInfo> players);
    // Profile answer for a searched player.
    void updateSearchInfoShow(_UserShowInfo profile);

    const std::vector<_FriendsOfRandomInfo>& getRecommended() const { return recommended; }
    const std::optional<_UserShowInfo>& getShownProfile() const { return shownProfile; }

private:
    static FriendSearchAndAdd* s_instance;

    std::vector<_FriendsOfRandomInfo> recommended;
    std::optional<_UserShowInfo> shownProfile;
};
