// The records that the Java side's replies fill: one ranking row, one friend profile and one
// recommended player. Plain values; their fields are named after the Java fields they come from.
#pragma once

#include <cstdint>
#include <string>

// One ranking row, from a Java "com/qorvane/UserRankInfo".
struct _PlayerInfo {
    int32_t matchId = 0;
    int32_t userId = 0;
    int32_t rankIndex = 0;  // 0-based
    std::string nick_name;
    int32_t score = 0;
    int32_t userType = 0;

    bool operator==(const _PlayerInfo&) const = default;
};

// One friend profile, from a Java "com/qorvane/FriendShowInfo".
struct _UserShowInfo {
    int32_t userId = 0;
    std::string nick_name;
    int32_t planeId = 0;
    int32_t planeLvl = 0;
    int32_t wingid = 0;
    int32_t wingLvl = 0;
    int32_t zhanli = 0;  // combat power
    std::string date;    // left empty by the Java side's replies

    bool operator==(const _UserShowInfo&) const = default;
};

// One recommended player, from a Java "com/qorvane/RandomFriendsInfo".
struct _FriendsOfRandomInfo {
    int32_t userId = 0;
    std::string nick_name;
    int32_t zhanli = 0;
    // Set by the friend search once the player has sent this player a friend request.
    bool requestSent = false;

    bool operator==(const _FriendsOfRandomInfo&) const = default;
};
