// The requests that screens make of the application's Java side: payments, rankings, friends,
// server log-in, nickname checks, exchange codes, toasts, the exit dialog and analytics posts.
// This build forwards none of them: each returns at once and nothing is shown or sent, so the
// answers come only when the Java side calls the exported callbacks on its own. Each request is
// kept in a short in-memory log (JavaRequestLog) so that tests can see what was asked. A pay
// request also records its purchase as pending, so that only its own result can credit goods.
#pragma once

#include <string>

#include "bridge/KitCall.h"

class JavaRequestLog {
public:
    // The most recent requests, in order; a request's arguments are written as text.
    static const KitCallLog& calls();
    static void clear();
    // The texts of the toast requests among them, in order.
    static std::vector<std::string> toasts();
};

// Whether the player is logged in to the game server; no server answers in this build: false.
bool getServerLogInState();
// Whether the WeChat client is installed; this build has none: false.
bool checkWechatAvaliable();

// Payments; each records its purchase in PendingPurchases before the (empty) request.
void payrmb6();
void payrmb8();
void payrmb18();
void payrmb30();
void paylbge();
void paylbTh19();
void paylbFHZS29();
void paylbJZ16();
void paylbGG8();
void paylbSC10();
void paylbSM9();
void paylbFH3();
void paylbDJ2();

// Every other request; none has an effect beyond its log entry.
void doThe360Login(bool silent);
void doMoreEvent();
void isNeedUpdateTheGame();
void doUpdateTheGameOK();
void duiHuanEvent(const std::string& code);
void netServerLogIn();
void systeOutDialog();
void enterHi();
void getRandomFriends();
void getUserInfo(int userId);
void addFriendRequest(int userId);
void deleteFriend(int userId);
void confirmOfFriendRequest(int userId, int accept);
void getFriendList();
void checkSendedPowerCount();
void checkUserOnLine(int userId);
void sendPower(int userId);
void yaoqingShangxian(int userId);
void checkSendedPower();
void getPower(int userId);
void getRankListInfo(int listKind);
void getFriendRankListInfo(int listKind);
void getPaiHangReward(int listKind);
void getPaiHangRewardSubmit(int listKind);
void getTopListUser(int listKind);
void submitScore(int listKind, int score, int extra);
void getRankNameFormServer();
void updateUserNickName(const std::string& nickName);
void updateUserInfo(const std::string& a, const std::string& b, const std::string& c,
                    const std::string& d);
void postTuisong(const std::string& eventName, int result, const std::string& priceText);
void postTiaozhan(const std::string& text);
void postCibao();
void postBisha();
void systemToast(const std::string& text);
void doCommitFeedback(const std::string& a, const std::string& b);
void getTheServerDate();
void getAllowShowPush(int value);
void getSIMType();
void getChannelType();
void isNetWorkAvalible();
void taskRewardCheck(int taskId);
void getAppVersion();
void initJiankong();
void afterJiankong();
void beforeExit();
void postMessage(const std::string& a, const std::string& b, const std::string& c,
                 const std::string& d);
void postMessage(const std::string& a, const std::string& b, const std::string& c,
                 const std::string& d, const std::string& e);
void postQianghuaAndJinjie(int value);
void postUnLock(int value);
void postShangcheng(const std::string& text);
void Powerfull();
