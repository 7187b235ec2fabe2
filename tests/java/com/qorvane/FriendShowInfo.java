package com.qorvane;

/** One friend profile, as the Java side sends it to the game. */
public class FriendShowInfo {
    public int userId;
    public String nick_name;
    public int planeId;
    public int planeLvl;
    public int wingid;
    public int wingLvl;
    public int zhanli;

    public FriendShowInfo(int userId, String nickName, int zhanli) {
        this.userId = userId;
        this.nick_name = nickName;
        this.zhanli = zhanli;
    }
}
