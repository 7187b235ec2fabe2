package com.qorvane;

/** One ranking row, as the Java side sends it to the game. */
public class UserRankInfo {
    public int matchId;
    public int userId;
    public int rankIndex;
    public String nick_name;
    public int score;
    public int userType;

    public UserRankInfo(int userId, String nickName, int score) {
        this.userId = userId;
        this.nick_name = nickName;
        this.score = score;
    }
}
