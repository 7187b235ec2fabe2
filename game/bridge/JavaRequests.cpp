/*
 * Turns each call meant for the Java side into a log entry with its name and arguments as text.
 * Plain requests go straight to request(), while purchases go through pay(), which first registers
 * the kind with PendingPurchases. Nothing here waits for an answer: replies come in through the
 * functions of JavaBridge.h. One static recorder serves every function, and JavaRequestLog reads
 * and clears it.
 */
#include "bridge/JavaRequests.h"

#include <utility>
#include <vector>

#include "bridge/PendingPurchases.h"
#include "engine/base/Log.h"

namespace {

KitCallRecorder& requests() {
    static KitCallRecorder recorder;
    return recorder;
}

// These overloads must stand above request(), which finds them by ordinary lookup. Pass
// std::string, not a bare literal: a const char* would choose the bool overload and be logged as
// "true".
std::string text(const std::string& value) { return value; }
std::string text(int value) { return std::to_string(value); }
std::string text(bool value) { return value ? "true" : "false"; }

// Converts each argument in order, so submitScore(1, 500, 0) is logged with "1", "500", "0". With
// no arguments the list is empty.
template <class... Args>
void request(const char* name, const Args&... args) {
    requests().record(name, std::vector<std::string>{text(args)...});
}

// While one purchase of a kind is waiting for its result no second one is asked for, so every
// payment the Java side takes has a pending purchase to credit.
void pay(const char* name, PurchaseKind kind) {
    // Registers the purchase before the request is logged. If payrmb6() is called twice with no
    // result in between, the second call writes a message and adds no request; payrmb8() still
    // goes through, being another kind.
    if (!PendingPurchases::getInstance()->begin(kind)) {
        engine::log("%s: a purchase of this kind is still waiting for its result", name);
        return;
    }
    request(name);
}

}  // namespace

const KitCallLog& JavaRequestLog::calls() { return requests().calls(); }

// Empties the log only. A purchase still waiting stays registered, and its kind is still refused
// afterwards.
void JavaRequestLog::clear() { requests().clear(); }

std::vector<std::string> JavaRequestLog::toasts() {
    std::vector<std::string> texts;
    for (const KitCall& call : requests().calls()) {
        // Relies on the name systemToast() logs below; the two strings must change together.
        if (call.method == "systemToast" && !call.args.empty()) texts.push_back(call.args[0]);
    }
    return texts;
}

// Logs the question and answers false at once, so callers always take the path for a player who is
// not logged in.
bool getServerLogInState() {
    request("getServerLogInState");
    return false;
}

// The answer is false here too, whatever the device has installed.
bool checkWechatAvaliable() {
    request("checkWechatAvaliable");
    return false;
}

// The name goes to the log and the kind decides whether a purchase is already waiting, so each
// function needs a kind of its own.
void payrmb6() { pay("payrmb6", PurchaseKind::DiamondPack0); }
void payrmb8() { pay("payrmb8", PurchaseKind::DiamondPack1); }
void payrmb18() { pay("payrmb18", PurchaseKind::DiamondPack2); }
void payrmb30() { pay("payrmb30", PurchaseKind::DiamondPack3); }
void paylbge() { pay("paylbge", PurchaseKind::GiftGe); }
void paylbTh19() { pay("paylbTh19", PurchaseKind::GiftTh19); }
void paylbFHZS29() { pay("paylbFHZS29", PurchaseKind::GiftFH29); }
void paylbJZ16() { pay("paylbJZ16", PurchaseKind::GiftJZ16); }
void paylbGG8() { pay("paylbGG8", PurchaseKind::GiftGG8); }
void paylbSC10() { pay("paylbSC10", PurchaseKind::GiftSC10); }
void paylbSM9() { pay("paylbSM9", PurchaseKind::GiftSM9); }
// The one gift-style name whose kind is not a Gift or DiamondPack value.
void paylbFH3() { pay("paylbFH3", PurchaseKind::ReviveRagePack); }
void paylbDJ2() { pay("paylbDJ2", PurchaseKind::GiftDJ2); }

void doThe360Login(bool silent) { request("doThe360Login", silent); }
void doMoreEvent() { request("doMoreEvent"); }
void isNeedUpdateTheGame() { request("isNeedUpdateTheGame"); }
void doUpdateTheGameOK() { request("doUpdateTheGameOK"); }
void duiHuanEvent(const std::string& code) { request("duiHuanEvent", code); }
void netServerLogIn() { request("netServerLogIn"); }
void systeOutDialog() { request("systeOutDialog"); }
void enterHi() { request("enterHi"); }
void getRandomFriends() { request("getRandomFriends"); }
void getUserInfo(int userId) { request("getUserInfo", userId); }
void addFriendRequest(int userId) { request("addFriendRequest", userId); }
void deleteFriend(int userId) { request("deleteFriend", userId); }
// accept is an int, so it is logged as a number such as "1", not as "true".
void confirmOfFriendRequest(int userId, int accept) {
    request("confirmOfFriendRequest", userId, accept);
}
void getFriendList() { request("getFriendList"); }
void checkSendedPowerCount() { request("checkSendedPowerCount"); }
void checkUserOnLine(int userId) { request("checkUserOnLine", userId); }
void sendPower(int userId) { request("sendPower", userId); }
void yaoqingShangxian(int userId) { request("yaoqingShangxian", userId); }
void checkSendedPower() { request("checkSendedPower"); }
void getPower(int userId) { request("getPower", userId); }
void getRankListInfo(int listKind) { request("getRankListInfo", listKind); }
void getFriendRankListInfo(int listKind) { request("getFriendRankListInfo", listKind); }
void getPaiHangReward(int listKind) { request("getPaiHangReward", listKind); }
void getPaiHangRewardSubmit(int listKind) { request("getPaiHangRewardSubmit", listKind); }
void getTopListUser(int listKind) { request("getTopListUser", listKind); }
// All three are ints, so a swapped list kind and score would compile and be logged in the wrong
// order.
void submitScore(int listKind, int score, int extra) {
    request("submitScore", listKind, score, extra);
}
void getRankNameFormServer() { request("getRankNameFormServer"); }
void updateUserNickName(const std::string& nickName) { request("updateUserNickName", nickName); }
void updateUserInfo(const std::string& a, const std::string& b, const std::string& c,
                    const std::string& d) {
    request("updateUserInfo", a, b, c, d);
}
void postTuisong(const std::string& eventName, int result, const std::string& priceText) {
    request("postTuisong", eventName, result, priceText);
}
void postTiaozhan(const std::string& text) { request("postTiaozhan", text); }
void postCibao() { request("postCibao"); }
void postBisha() { request("postBisha"); }
void systemToast(const std::string& text) { request("systemToast", text); }
void doCommitFeedback(const std::string& a, const std::string& b) {
    request("doCommitFeedback", a, b);
}
void getTheServerDate() { request("getTheServerDate"); }
void getAllowShowPush(int value) { request("getAllowShowPush", value); }
void getSIMType() { request("getSIMType"); }
void getChannelType() { request("getChannelType"); }
void isNetWorkAvalible() { request("isNetWorkAvalible"); }
void taskRewardCheck(int taskId) { request("taskRewardCheck", taskId); }
// Returns nothing despite its name; JavaBridge.h has setGameAppVersion to take a version as text.
void getAppVersion() { request("getAppVersion"); }
void initJiankong() { request("initJiankong"); }
void afterJiankong() { request("afterJiankong"); }
void beforeExit() { request("beforeExit"); }
// Both overloads log the same name, so a reader of the log tells them apart by four or five
// arguments.
void postMessage(const std::string& a, const std::string& b, const std::string& c,
                 const std::string& d) {
    request("postMessage", a, b, c, d);
}
void postMessage(const std::string& a, const std::string& b, const std::string& c,
                 const std::string& d, const std::string& e) {
    request("postMessage", a, b, c, d, e);
}
// The value is logged as decimal text and is not checked for range.
void postQianghuaAndJinjie(int value) { request("postQianghuaAndJinjie", value); }
void postUnLock(int value) { request("postUnLock", value); }
void postShangcheng(const std::string& text) { request("postShangcheng", text); }
void Powerfull() { request("Powerfull"); }
