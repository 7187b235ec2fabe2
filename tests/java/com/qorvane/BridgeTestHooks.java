package com.qorvane;

/** Test-only natives (library game_jni_testhooks): set the game up and look at its state. */
final class BridgeTestHooks {
    private BridgeTestHooks() {}

    /** Writable data folder and assets folder; registers the tables and loads the player. */
    static native void setUp(String writablePath, String assetsPath);
    /** Closes the settings and player-data stores and loads them again, as a new launch. */
    static native void relaunch();

    /** Opens or closes a screen by class name ("LayerMall", "PaiHang", ...). */
    static native boolean openScreen(String name);
    static native void closeScreen(String name);
    /** An offer pop-up selling a payment record, as a show operation records it. */
    static native void openOffer(int recordId);
    static native boolean isOfferOpen();
    /** Presses the open offer's buy button. */
    static native void buyOffer();

    /** Makes the pay request of that name ("payrmb18", ...), as a buy button does. */
    static native boolean requestPayment(String request);
    static native boolean isPending(String request);

    /** Currencies in memory: 0 gold, 1 energy, 2 diamonds. */
    static native int currency(int kind);
    static native int storedInt(String key);
    static native String storedString(String key);
    static native void setUserInfoLayer(int layer);

    /** What a screen received, as text (see the hooks' source). */
    static native String describe(String what);
}
