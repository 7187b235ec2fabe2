package com.qorvane;

/** The Java side's payment class: the game's exported purchase results (1 success). */
public final class PayInterface {
    private PayInterface() {}

    public static native void payrmb6CallBack(int result);
    public static native void payrmb8CallBack(int result);
    public static native void payrmb18CallBack(int result);
    public static native void payrmb30CallBack(int result);
    public static native void paylbgeCallBack(int result);
    public static native void paylbTh19CallBack(int result);
    public static native void paylbFH29CallBack(int result);
    public static native void paylbJZ16CallBack(int result);
    public static native void paylbGG8CallBack(int result);
    public static native void paylbSC10CallBack(int result);
    public static native void paylbSM9CallBack(int result);
    public static native void paylbFH3CallBack(int result);
    public static native void paylbDJ2CallBack(int result);
    public static native void paylbNS29CallBack(int result);
    public static native void paylbNS8CallBack(int result);
    public static native void setGameAppVersion(String version);
}
