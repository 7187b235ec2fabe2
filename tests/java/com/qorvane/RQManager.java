package com.qorvane;

/** The Java side's bridge class: the game's exported reply functions. */
public final class RQManager {
    private RQManager() {}

    public static native void rankListShow(UserRankInfo[] rows);
    public static native void friendRankListShow(UserRankInfo[] rows);
    public static native void topRankUserShow(UserRankInfo[] rows);
    public static native void theFriendsOfRandom(RandomFriendsInfo[] players);
    public static native void allFriendInfoShow(FriendShowInfo[] friends);
    public static native void doUserInfoCallBack(FriendShowInfo profile);

    public static native void setNativeUserId(int id);
    public static native void friendAddNotice(int userId);
    public static native void theSwitchStatusCallback2(String first, String second);
    public static native void theServerDateCallback(String date);
    public static native void theServerDayCallback(String day);
    public static native void updateRuolianwang(int day, int month);
    public static native void addExchangeRewardCallback(String reward);
    public static native void showUpdateTheGameBoxCallback(String text, String second);
    public static native void the360LoginCallback();

    public static native void rankNickNameCallBack(String name);
    public static native void nickNameUpdateCallBack(String name, int result);
    public static native void rankPriceCallback(int rank, String ownReward, String rewardTable);
    public static native void submitRankPrizeIsOkCallback(boolean accepted);
    public static native void checkUserOnLine(int userId, int ignored);
    public static native void checkSendedPowerCount();
    public static native void deleteXiaoxiTanhao();
    public static native void showGivedPower(int giverId, String text1, String text2);
    public static native void taskCheckCallBack(int a, int b, int c, int d);
}
