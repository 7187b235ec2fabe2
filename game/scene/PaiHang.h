// The ranking pop-up of the endless challenge: the world and the friend ranking as the Java
// side sends them, and the profile card of a touched row. So far it holds only what the
// Java-side callbacks hand it: the two lists, the player's own place and the profile shown.
#pragma once

#include <optional>
#include <vector>

#include "bridge/JavaRecords.h"
#include "common/LayerBase.h"

class PaiHang : public LayerBase {
public:
    // Own entry appended to the friend ranking.
    static constexpr int kOwnFriendMatchId = 2;
    static constexpr int kOwnFriendUserType = 1;

    ENGINE_CREATE_FUNC(PaiHang)
    ~PaiHang() override;
    bool init() override;

    // The ranking pop-up while it is shown, else null.
    static PaiHang* getInstance() { return m_instance; }

    // World ranking answer: replaces the world list and marks the player's own row.
    void nativeRankInfo(std::vector<_PlayerInfo> rows);
    // Friend ranking answer: replaces the friend list, appends the player's own entry (best
    // score of the current challenge tier) and sorts it by score, highest first.
    void nativeFriendListInfo(std::vector<_PlayerInfo> rows);
    // Profile answer for a touched row.
    void addSingleUserInfoShow(_UserShowInfo profile);

    const std::vector<_PlayerInfo>& getWorldList() const { return worldList; }
    const std::vector<_PlayerInfo>& getFriendList() const { return friendList; }
    // Position of the player's own row in the world list, -1 when not listed.
    int getOwnWorldRow() const { return ownWorldRow; }
    const std::optional<_UserShowInfo>& getShownProfile() const { return shownProfile; }

private:
    static PaiHang* m_instance;

    std::vector<_PlayerInfo> worldList;
    std::vector<_PlayerInfo> friendList;
    int ownWorldRow = -1;
    std::optional<_UserShowInfo> shownProfile;
};
