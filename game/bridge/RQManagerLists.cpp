// Ranking lists, recommended players and friend profiles from com.qorvane.RQManager.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "bridge/JavaBridge.h"
#include "bridge/JavaRecordFields.h"
#include "bridge/JavaRecords.h"
#include "bridge/JniRead.h"
#include "engine/base/Log.h"
#include "scene/ChallengeLayer.h"
#include "scene/FriendList.h"
#include "scene/FriendSearchAndAdd.h"
#include "scene/PaiHang.h"
#include "scene/SceneManager.h"

namespace {

using jniread::RecordReader;
using namespace javafields;

// The format must hold exactly one %s, since the nickname is the only argument passed. Callers log
// before they move the rows on to a screen, as the vector is not to be relied on afterwards.
template <class Record>
void logNames(const std::vector<Record>& rows, const char* format) {
    for (const Record& row : rows) engine::log(format, row.nick_name.c_str());
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_qorvane_RQManager_rankListShow(JNIEnv* env, jobject,
                                                               jobjectArray rows) {
    engine::log("getRankList CallBack____");
    PaiHang* ranking = PaiHang::getInstance();
    // With no ranking screen the rows are dropped before any JNI lookup is made.
    if (ranking == nullptr) return;
    RecordReader<_PlayerInfo> reader(env, kRankClass, kRankFields);
    // A null or unreadable array gives an empty vector, which is still handed to the screen below.
    std::vector<_PlayerInfo> records = reader.readArray(rows);
    engine::log("arrayCount %d", static_cast<int>(records.size()));
    // The reader is a named object here because fieldId is asked after the rows are read. A null
    // id, from a failed lookup or a name not in the field table, is logged as 0.
    engine::log("id_matchId %d",
                static_cast<int>(reinterpret_cast<intptr_t>(reader.fieldId("matchId"))));
    logNames(records, "user_name %s");
    ranking->nativeRankInfo(std::move(records));
}

// Reads the same Java class and fields as rankListShow, but hands the rows to
// nativeFriendListInfo, so the two lists reach the ranking screen by separate entry points.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_friendRankListShow(JNIEnv* env, jobject,
                                                                     jobjectArray rows) {
    engine::log("getRankList CallBack____");
    PaiHang* ranking = PaiHang::getInstance();
    if (ranking == nullptr) return;
    // The temporary reader releases its class reference at the end of this statement; the records
    // own their values and outlast it.
    std::vector<_PlayerInfo> records =
        RecordReader<_PlayerInfo>(env, kRankClass, kRankFields).readArray(rows);
    engine::log("getRankList arrayCount %d", static_cast<int>(records.size()));
    logNames(records, " friendRankList user_name %s");
    ranking->nativeFriendListInfo(std::move(records));
}

JNIEXPORT void JNICALL Java_com_qorvane_RQManager_topRankUserShow(JNIEnv* env, jobject,
                                                                  jobjectArray rows) {
    ChallengeLayer* lobby = ChallengeLayer::getInstance();
    if (lobby == nullptr) return;
    std::vector<_PlayerInfo> records =
        RecordReader<_PlayerInfo>(env, kRankClass, kRankFields).readArray(rows);
    engine::log("topRankUserShow____");
    engine::log("arrayCount %d", static_cast<int>(records.size()));
    logNames(records, "user_name %s");
    // The count logged above is that of readable records, so it can be lower than the length of
    // the Java array when elements were skipped or cut off.
    lobby->setTopUserShow(std::move(records));
}

// Uses its own record type, Java class and field table; these three must match, since the reader
// looks the fields up by name in that class.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_theFriendsOfRandom(JNIEnv* env, jobject,
                                                                     jobjectArray players) {
    FriendSearchAndAdd* search = FriendSearchAndAdd::getInstance();
    if (search == nullptr) return;
    std::vector<_FriendsOfRandomInfo> records =
        RecordReader<_FriendsOfRandomInfo>(env, kRandomClass, kRandomFields).readArray(players);
    engine::log("Java_com_qorvane_RQManager_theFriendsOfRandom-----------");
    engine::log("arrayCount %d", static_cast<int>(records.size()));
    logNames(records, "user_name %s");
    search->refreshRecommendView(std::move(records));
}

JNIEXPORT void JNICALL Java_com_qorvane_RQManager_allFriendInfoShow(JNIEnv* env, jobject,
                                                                    jobjectArray friends) {
    FriendList* list = FriendList::getCurInstance();
    if (list == nullptr) return;
    std::vector<_UserShowInfo> records =
        RecordReader<_UserShowInfo>(env, kFriendClass, kFriendFields).readArray(friends);
    logNames(records, " friendinfo user_name %s");
    list->doNativeFriendInfo(std::move(records));
}

// The result does not say which screen asked for the profile, so the target comes from the layer
// that SceneManager holds when the result arrives. The profile is of the same Java class as a
// friend list row, but is read as a single object.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_doUserInfoCallBack(JNIEnv* env, jobject,
                                                                     jobject profile) {
    const UserInfoLayer target = SceneManager::shareSceneManager()->getUserInfoShowLayer();
    if (target == USER_INFO_LAYER_NONE) return;
    std::optional<_UserShowInfo> record =
        RecordReader<_UserShowInfo>(env, kFriendClass, kFriendFields).read(profile);
    // Unlike a list, which may arrive empty, a null profile or one of another class leaves nothing
    // to show, so no screen is called.
    if (!record) {
        engine::log("doUserInfoCallBack: the profile is not a readable record");
        return;
    }
    engine::log(" friendinfo user_name %s", record->nick_name.c_str());
    switch (target) {
        case USER_INFO_LAYER_RANKING:
            // The target value alone does not prove that the screen still exists, so each case
            // asks for the instance again and drops the profile when there is none.
            if (PaiHang* ranking = PaiHang::getInstance()) {
                // Moving is fine in each case because only one case runs and the record is not
                // read after the switch.
                ranking->addSingleUserInfoShow(std::move(*record));
            }
            break;
        case USER_INFO_LAYER_FRIEND_SEARCH:
            if (FriendSearchAndAdd* search = FriendSearchAndAdd::getInstance()) {
                search->updateSearchInfoShow(std::move(*record));
            }
            break;
        case USER_INFO_LAYER_FRIEND_LIST:
            if (FriendList* list = FriendList::getCurInstance()) {
                list->addConfirmFiredToShowList(std::move(*record));
            }
            break;
        default: break;
    }
}

}  // extern "C"
