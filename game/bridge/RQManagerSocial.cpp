// Nickname, ranking-reward and friend answers from com.qorvane.RQManager.
#include <optional>
#include <string>

#include "bridge/JavaBridge.h"
#include "bridge/JniRead.h"
#include "engine/base/Log.h"
#include "scene/FriendList.h"
#include "scene/GIvedTiliLayer.h"
#include "scene/LayerNickNameEdit.h"
#include "scene/LayerReward.h"

using jniread::textOrEmpty;

namespace {

// A nickname is far shorter than this many UTF-16 units; a longer suggestion is dropped and a
// longer accepted name counts as refused.
constexpr jsize kMaxNicknameUnits = 64;

}  // namespace

extern "C" {

// Offers a suggested name to the open nickname box. A missing box or an unusable text ends the
// call quietly, since nobody is waiting for a suggestion to be confirmed or refused.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_rankNickNameCallBack(JNIEnv* env, jobject,
                                                                       jstring name) {
    LayerNickNameEdit* box = LayerNickNameEdit::getCurInstance();
    if (box == nullptr) return;
    const std::optional<std::string> text = jniread::text(env, name, kMaxNicknameUnits);
    if (!text) return;
    box->setNickNameWithRandName(text->c_str());
}

// Unlike a suggestion, an unusable name is still reported to the box, as a refusal, so the box
// gets an answer to its change request.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_nickNameUpdateCallBack(JNIEnv* env, jobject,
                                                                         jstring name,
                                                                         jint result) {
    LayerNickNameEdit* box = LayerNickNameEdit::getCurInstance();
    if (box == nullptr) return;
    std::optional<std::string> text = jniread::text(env, name, kMaxNicknameUnits);
    // Result 0 accepts. An accepted change without a readable name (or with one longer than any
    // nickname) cannot be stored: it counts as refused.
    const bool refused = result != 0 || !text.has_value();
    // With result 0 and a readable name the box gets that name and false. With result 0 and no
    // readable name it gets an empty text and true; with result 5 it gets the name, if readable,
    // and true.
    box->updateNickNameCallBack(text.value_or(""), refused);
}

JNIEXPORT void JNICALL Java_com_qorvane_RQManager_rankPriceCallback(JNIEnv* env, jobject, jint rank,
                                                                    jstring ownReward,
                                                                    jstring rewardTable) {
    LayerReward* notice = LayerReward::getCurInstance();
    if (notice == nullptr) return;
    // The strings are named locals so that the pointers passed below outlive the call that uses
    // them.
    const std::string own = textOrEmpty(env, ownReward);
    const std::string table = textOrEmpty(env, rewardTable);
    notice->paihangRewardCallback(rank, own.c_str(), table.c_str());
}

JNIEXPORT void JNICALL Java_com_qorvane_RQManager_submitRankPrizeIsOkCallback(JNIEnv*, jobject,
                                                                              jboolean accepted) {
    engine::log("Java_com_qorvane_RQManager_submitRankPrizeIsOkCallback 1111");
    LayerReward* notice = LayerReward::getCurInstance();
    if (notice == nullptr) return;
    // A jboolean is an 8-bit number, so comparing with JNI_FALSE turns each nonzero value into
    // true.
    notice->paihangRewardSubmitCallback(accepted != JNI_FALSE);
}

// The last number from Java is left unnamed and has no effect; only the user id reaches the friend
// list.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_checkUserOnLine(JNIEnv*, jobject, jint userId,
                                                                  jint) {
    if (FriendList* list = FriendList::getCurInstance()) list->doNativeShowYaoqingBtn(userId);
}

// No count arrives despite the name: the call itself makes the friend list add its mark, and
// deleteXiaoxiTanhao is the counterpart that takes it away.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_checkSendedPowerCount(JNIEnv*, jobject) {
    if (FriendList* list = FriendList::getCurInstance()) list->addXiaoxiTanhao();
}

JNIEXPORT void JNICALL Java_com_qorvane_RQManager_deleteXiaoxiTanhao(JNIEnv*, jobject) {
    if (FriendList* list = FriendList::getCurInstance()) list->deleteXiaoxiTanhao();
}

JNIEXPORT void JNICALL Java_com_qorvane_RQManager_showGivedPower(JNIEnv* env, jobject, jint giverId,
                                                                 jstring text1, jstring text2) {
    GIvedTiliLayer* inbox = GIvedTiliLayer::getInstance();
    if (inbox == nullptr) return;
    const std::optional<std::string> first = jniread::text(env, text1);
    const std::optional<std::string> second = jniread::text(env, text2);
    // Both texts are required: if either has no value the gift is not shown, which also keeps the
    // dereferences below valid. An empty but readable text still passes.
    if (!first || !second) return;
    inbox->showGivedTili(giverId, first->c_str(), second->c_str());
}

// Does nothing with its four numbers, but the symbol has to stay while Java declares the native
// method, because calling one without an implementation throws UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_taskCheckCallBack(JNIEnv*, jobject, jint, jint,
                                                                    jint, jint) {}

}  // extern "C"
