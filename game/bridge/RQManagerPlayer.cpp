// Player-data and title-screen answers from com.qorvane.RQManager.
#include <string>

#include "bridge/JavaBridge.h"
#include "bridge/JniRead.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "scene/LogoLayer.h"

using jniread::textOrEmpty;

extern "C" {

// Works as a write-once setter: a first check drops non-positive ids with a log line, and a second
// leaves the method silently when UserInfo already holds an id. Java may therefore deliver the id
// repeatedly without disturbing the first one.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_setNativeUserId(JNIEnv*, jobject, jint userId) {
    UserInfo* user = UserInfo::getInstance();
    // Player ids are positive: 0 is "none yet" and a negative id is no id; neither is stored.
    if (userId <= 0) {
        engine::log("setNativeUserId: %d is no player id", static_cast<int>(userId));
        return;
    }
    // A player id once set is never replaced.
    if (user->getIntegerKeyInfo(userkey::kUserId) != 0) return;
    // Reached only with a positive id while the stored value is still 0. For example, 57 is stored
    // when nothing was there, and a later 80 returns at the check above, leaving 57 in place.
    user->setIntegerUserInfo(userkey::kUserId, userId);
}

// Goes straight to UserInfo rather than to a layer, so the request is passed on whichever scene is
// showing.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_friendAddNotice(JNIEnv*, jobject, jint userId) {
    engine::log(" Java_com_qorvane_RQManager_friendAddNotice userId %d", static_cast<int>(userId));
    UserInfo::getInstance()->saveFriendRequest(userId);
}

JNIEXPORT void JNICALL Java_com_qorvane_RQManager_theSwitchStatusCallback2(JNIEnv* env, jobject,
                                                                           jstring first,
                                                                           jstring second) {
    // Both texts are held in local strings because the setter takes C pointers; these locals keep
    // the pointers valid for the whole call.
    const std::string a = textOrEmpty(env, first);
    const std::string b = textOrEmpty(env, second);
    UserInfo::getInstance()->setGameSwitchFromServer(a.c_str(), b.c_str());
}

JNIEXPORT void JNICALL Java_com_qorvane_RQManager_theServerDateCallback(JNIEnv* env, jobject,
                                                                        jstring date) {
    UserInfo::getInstance()->setServerDate(textOrEmpty(env, date));
}

JNIEXPORT void JNICALL Java_com_qorvane_RQManager_theServerDayCallback(JNIEnv* env, jobject,
                                                                       jstring day) {
    UserInfo::getInstance()->setServerDay(textOrEmpty(env, day));
}

// The order of the two numbers matters: both are plain ints, day first and month second, so
// swapping them would still compile.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_updateRuolianwang(JNIEnv*, jobject, jint day,
                                                                    jint month) {
    UserInfo::getInstance()->updateRuolianwang(day, month);
}

JNIEXPORT void JNICALL Java_com_qorvane_RQManager_addExchangeRewardCallback(JNIEnv* env, jobject,
                                                                            jstring reward) {
    // The title layer exists only at times, so it is looked up for each answer; without one the
    // method returns before reading the text or opening the batch.
    LogoLayer* title = LogoLayer::getCurInstance();
    if (title == nullptr) return;
    const std::string text = textOrEmpty(env, reward);
    // An exchange code's reward is credited power-safe, like paid goods.
    engine::UserDefault::Batch credited(engine::UserDefault::Batch::Durability::PowerSafe);
    // Must run while the batch above is alive. The batch is a local that ends with this function,
    // so it spans the whole call.
    title->addRewardOfExchange(text.c_str());
}

JNIEXPORT void JNICALL Java_com_qorvane_RQManager_showUpdateTheGameBoxCallback(JNIEnv* env, jobject,
                                                                               jstring text,
                                                                               jstring second) {
    LogoLayer* title = LogoLayer::getCurInstance();
    if (title == nullptr) return;
    title->showUpdateTheGameBox(textOrEmpty(env, text), textOrEmpty(env, second));
}

// Carries no result value: the call itself is the signal, and it is ignored when there is no
// current title layer.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_the360LoginCallback(JNIEnv*, jobject) {
    if (LogoLayer* title = LogoLayer::getCurInstance()) title->doThe360LoginCallback();
}

}  // extern "C"
