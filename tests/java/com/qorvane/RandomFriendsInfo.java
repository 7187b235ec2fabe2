package com.qorvane;

/** One recommended player, as the Java side sends it to the game. */
public class RandomFriendsInfo {
    public int userId;
    public String nick_name;
    public int zhanli;

    public RandomFriendsInfo(int userId, String nickName, int zhanli) {
        this.userId = userId;
        this.nick_name = nickName;
        this.zhanli = zhanli;
    }
}
