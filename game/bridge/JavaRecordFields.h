// The Java record classes the bridge reads field by field, and where each field goes.
#pragma once

#include <array>

#include "bridge/JavaRecords.h"
#include "bridge/JniRead.h"

namespace javafields {

using jniread::FieldSpec;

// Slashes between the package parts are the form JNI class lookup expects; a name with dots is not
// found.
inline constexpr const char* kRankClass = "com/qorvane/UserRankInfo";
inline constexpr const char* kFriendClass = "com/qorvane/FriendShowInfo";
inline constexpr const char* kRandomClass = "com/qorvane/RandomFriendsInfo";

// Each entry gives the Java field name, then an integer member, then a string member. Exactly one
// of the two member pointers is set, which also tells the field's type. The array size must follow
// the entries: too small does not compile, too large leaves empty entries at the end.
inline constexpr std::array<FieldSpec<_PlayerInfo>, 6> kRankFields = {{
    {"matchId", &_PlayerInfo::matchId, nullptr},
    {"userId", &_PlayerInfo::userId, nullptr},
    {"rankIndex", &_PlayerInfo::rankIndex, nullptr},
    {"nick_name", nullptr, &_PlayerInfo::nick_name},
    {"score", &_PlayerInfo::score, nullptr},
    {"userType", &_PlayerInfo::userType, nullptr},
}};

// The record's date member has no entry, so this table never fills it.
inline constexpr std::array<FieldSpec<_UserShowInfo>, 7> kFriendFields = {{
    {"userId", &_UserShowInfo::userId, nullptr},
    {"nick_name", nullptr, &_UserShowInfo::nick_name},
    {"planeId", &_UserShowInfo::planeId, nullptr},
    {"planeLvl", &_UserShowInfo::planeLvl, nullptr},
    {"wingid", &_UserShowInfo::wingid, nullptr},
    {"wingLvl", &_UserShowInfo::wingLvl, nullptr},
    {"zhanli", &_UserShowInfo::zhanli, nullptr},
}};

inline constexpr std::array<FieldSpec<_FriendsOfRandomInfo>, 3> kRandomFields = {{
    {"userId", &_FriendsOfRandomInfo::userId, nullptr},
    {"nick_name", nullptr, &_FriendsOfRandomInfo::nick_name},
    {"zhanli", &_FriendsOfRandomInfo::zhanli, nullptr},
}};

}  // namespace javafields
