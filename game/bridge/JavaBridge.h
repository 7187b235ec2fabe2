// The functions the application's Java side calls with its replies and purchase results:
// com.qorvane.RQManager (rankings, friends, nicknames, exchange codes, server date, switches)
// and com.qorvane.PayInterface (purchase results, app version). Each is exported from the
// library under its JNI name. They run on the engine's main thread; each finds the screen the
// answer is for through its current-instance pointer and does nothing while it is not shown.
// A null or malformed argument reads as empty and is never dereferenced.
#pragma once

#include <jni.h>

extern "C" {

// --- lists and profiles -------------------------------------------------------------------
// Arrays of com/qorvane/UserRankInfo.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_rankListShow(JNIEnv* env, jobject caller,
                                                               jobjectArray rows);
// Takes the same row class as rankListShow; only the function that Java calls tells the two lists
// apart.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_friendRankListShow(JNIEnv* env, jobject caller,
                                                                     jobjectArray rows);
// The rankIndex in a row counts from 0, so first place arrives as 0.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_topRankUserShow(JNIEnv* env, jobject caller,
                                                                  jobjectArray rows);
// Array of com/qorvane/RandomFriendsInfo.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_theFriendsOfRandom(JNIEnv* env, jobject caller,
                                                                     jobjectArray players);
// Array of com/qorvane/FriendShowInfo, and one FriendShowInfo.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_allFriendInfoShow(JNIEnv* env, jobject caller,
                                                                    jobjectArray friends);
// Takes a single profile, not an array. In C++ a jobjectArray converts to jobject without a cast,
// so the compiler would not catch an array passed here.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_doUserInfoCallBack(JNIEnv* env, jobject caller,
                                                                     jobject profile);

// --- player data and title screen ---------------------------------------------------------
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_setNativeUserId(JNIEnv* env, jobject caller,
                                                                  jint userId);
// The symbol is built from the Java package, class and method names. Renaming either side alone
// leaves the Java method without its native function, which shows only when it is called.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_friendAddNotice(JNIEnv* env, jobject caller,
                                                                  jint userId);
// The 2 belongs to the Java method's name and so to the symbol. The two strings have the same
// type, so their order is all that tells them apart.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_theSwitchStatusCallback2(JNIEnv* env,
                                                                           jobject caller,
                                                                           jstring first,
                                                                           jstring second);
// Date and day come as text in separate calls, and nothing here fixes which comes first, so
// neither may rely on the other having run.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_theServerDateCallback(JNIEnv* env, jobject caller,
                                                                        jstring date);
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_theServerDayCallback(JNIEnv* env, jobject caller,
                                                                       jstring day);
// Day comes before month. Both are jint, so a swap would compile: 3 May is passed as 3, 5.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_updateRuolianwang(JNIEnv* env, jobject caller,
                                                                    jint day, jint month);
// Passes one string and no result code, unlike nickNameUpdateCallBack.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_addExchangeRewardCallback(JNIEnv* env,
                                                                            jobject caller,
                                                                            jstring reward);
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_showUpdateTheGameBoxCallback(JNIEnv* env,
                                                                               jobject caller,
                                                                               jstring text,
                                                                               jstring second);
// Carries no data; the call itself is the whole message.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_the360LoginCallback(JNIEnv* env, jobject caller);

// --- nickname, ranking rewards, friends ---------------------------------------------------
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_rankNickNameCallBack(JNIEnv* env, jobject caller,
                                                                       jstring name);
// Adds a result number to the name, where rankNickNameCallBack passes a name alone.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_nickNameUpdateCallBack(JNIEnv* env,
                                                                         jobject caller,
                                                                         jstring name,
                                                                         jint result);
// The rank is a number but both rewards are text: the player's own first, then the table.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_rankPriceCallback(JNIEnv* env, jobject caller,
                                                                    jint rank, jstring ownReward,
                                                                    jstring rewardTable);
// jboolean is an unsigned 8-bit type, with JNI_FALSE as 0 and JNI_TRUE as 1, not a C++ bool.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_submitRankPrizeIsOkCallback(JNIEnv* env,
                                                                              jobject caller,
                                                                              jboolean accepted);
// The last number must stay in the list although it is ignored. The short JNI symbol does not
// encode parameter types, so a list that differs from the Java declaration would still bind and
// then misread its arguments.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_checkUserOnLine(JNIEnv* env, jobject caller,
                                                                  jint userId, jint ignored);
// Shares its name with a request in JavaRequests.cpp: that one goes out to Java, this one comes
// in. The JNI prefix keeps the two symbols apart.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_checkSendedPowerCount(JNIEnv* env,
                                                                        jobject caller);
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_deleteXiaoxiTanhao(JNIEnv* env, jobject caller);
// The giver is identified by number and the two texts by position alone.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_showGivedPower(JNIEnv* env, jobject caller,
                                                                 jint giverId, jstring text1,
                                                                 jstring text2);
// Four numbers of one type, told apart only by position, so their order must match the Java
// declaration.
JNIEXPORT void JNICALL Java_com_qorvane_RQManager_taskCheckCallBack(JNIEnv* env, jobject caller,
                                                                    jint a, jint b, jint c, jint d);

// --- purchase results (1 success, anything else failure) and version ------------------------
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_payrmb6CallBack(JNIEnv*, jobject, jint);
// Reports on payrmb8(), which opens kind DiamondPack1. No purchase id is passed, so the function
// called is what tells the kind; this is why only one purchase of a kind may wait at a time.
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_payrmb8CallBack(JNIEnv*, jobject, jint);
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_payrmb18CallBack(JNIEnv*, jobject, jint);
// The last of the four diamond packs: amounts 6, 8, 18 and 30 match kinds DiamondPack0 to
// DiamondPack3.
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_payrmb30CallBack(JNIEnv*, jobject, jint);
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbgeCallBack(JNIEnv*, jobject, jint);
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbTh19CallBack(JNIEnv*, jobject, jint);
// The request is spelled differently, paylbFHZS29(); the kind GiftFH29 links the two.
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbFH29CallBack(JNIEnv*, jobject, jint);
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbJZ16CallBack(JNIEnv*, jobject, jint);
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbGG8CallBack(JNIEnv*, jobject, jint);
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbSC10CallBack(JNIEnv*, jobject, jint);
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbSM9CallBack(JNIEnv*, jobject, jint);
// The request paylbFH3() opens kind ReviveRagePack, so a search for a Gift kind with this suffix
// finds nothing.
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbFH3CallBack(JNIEnv*, jobject, jint);
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbDJ2CallBack(JNIEnv*, jobject, jint);
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbNS29CallBack(JNIEnv*, jobject, jint);
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbNS8CallBack(JNIEnv*, jobject, jint);
// Belongs to PayInterface, not RQManager. Moving the Java method to the other class would change
// the symbol needed here.
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_setGameAppVersion(JNIEnv* env, jobject caller,
                                                                       jstring version);

}  // extern "C"
