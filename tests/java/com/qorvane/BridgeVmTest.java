package com.qorvane;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.stream.Stream;

/**
 * Drives the game library's exported functions through a real Java VM with real Java strings,
 * arrays and ints, and checks their effects on the player data.
 *
 * <p>Arguments: the game library, the test-hook library, the assets folder.
 */
public final class BridgeVmTest {
    private static final int GOLD = 0;
    private static final int DIAMONDS = 2;
    private static final int PACK2_DIAMONDS = 250; // record 3: 220 and a bonus of 30

    private static int failures = 0;

    private BridgeVmTest() {}

    private static void check(boolean ok, String what) {
        if (ok) {
            System.out.println("ok      " + what);
        } else {
            failures++;
            System.out.println("FAILED  " + what);
        }
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + " (expected <" + expected + ">, got <" + actual + ">)");
    }

    public static void main(String[] args) throws IOException {
        if (args.length != 3) {
            System.out.println("FAILED  usage: BridgeVmTest <libgame.so> <libhooks.so> <assets>");
            System.exit(2);
        }
        System.load(args[0]);
        System.load(args[1]);
        Path data = Files.createTempDirectory("shmup-bridge-vm");
        try {
            BridgeTestHooks.setUp(data.toString() + "/", args[2] + "/");
            playerData();
            purchases();
            giftPacks();
            rankings();
            friends();
            titleAndNickname();
        } finally {
            try (Stream<Path> paths = Files.walk(data)) {
                paths.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
        System.out.println(failures == 0 ? "all checks passed" : failures + " checks FAILED");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void playerData() {
        RQManager.setNativeUserId(42);
        RQManager.setNativeUserId(7);
        checkEquals(42, BridgeTestHooks.storedInt("user_id"), "a player id once set stays");

        RQManager.friendAddNotice(9);
        checkEquals("9", BridgeTestHooks.describe("friendRequests"), "friend request recorded");

        RQManager.theServerDateCallback("2026-01-01");
        checkEquals("2026-01-01", BridgeTestHooks.describe("serverDate"), "server date");
        RQManager.theServerDayCallback(null);
        checkEquals("", BridgeTestHooks.describe("serverDay"), "a null day reads empty");
        RQManager.theSwitchStatusCallback2(null, null);
        RQManager.updateRuolianwang(3, 7);
        checkEquals(7, BridgeTestHooks.storedInt("ruolianwang_month"), "invitation day stored");

        int gold = BridgeTestHooks.currency(GOLD);
        RQManager.taskCheckCallBack(1, 2, 3, 4);
        checkEquals(gold, BridgeTestHooks.currency(GOLD), "task check has no effect");
    }

    private static void purchases() {
        BridgeTestHooks.openScreen("LayerMall");
        int before = BridgeTestHooks.currency(DIAMONDS);
        PayInterface.payrmb18CallBack(1);
        checkEquals(before, BridgeTestHooks.currency(DIAMONDS),
                "a purchase result with no pending purchase credits nothing");

        check(BridgeTestHooks.requestPayment("payrmb18"), "the shop asks to pay for pack 2");
        check(BridgeTestHooks.isPending("payrmb18"), "the purchase waits for its result");
        checkEquals(before, BridgeTestHooks.currency(DIAMONDS), "asking to pay credits nothing");
        PayInterface.payrmb18CallBack(1);
        checkEquals(before + PACK2_DIAMONDS, BridgeTestHooks.currency(DIAMONDS),
                "the pending purchase is credited");
        PayInterface.payrmb18CallBack(1);
        checkEquals(before + PACK2_DIAMONDS, BridgeTestHooks.currency(DIAMONDS),
                "a second result for the same purchase credits nothing");
        check(!BridgeTestHooks.isPending("payrmb18"), "the purchase is over");

        BridgeTestHooks.requestPayment("payrmb6");
        PayInterface.payrmb6CallBack(0);
        PayInterface.payrmb6CallBack(1);
        checkEquals(before + PACK2_DIAMONDS, BridgeTestHooks.currency(DIAMONDS),
                "a failed purchase credits nothing, nor does a late success for it");
        BridgeTestHooks.closeScreen("LayerMall");

        BridgeTestHooks.relaunch();
        checkEquals(before + PACK2_DIAMONDS, BridgeTestHooks.storedInt("diamond_num"),
                "the credit is in the settings store after a relaunch");
        checkEquals(before + PACK2_DIAMONDS, BridgeTestHooks.currency(DIAMONDS),
                "and is loaded again");
    }

    private static void giftPacks() {
        BridgeTestHooks.openOffer(8); // the special offer: 10000 gold among its goods
        int gold = BridgeTestHooks.currency(GOLD);
        PayInterface.paylbTh19CallBack(1);
        checkEquals(gold, BridgeTestHooks.currency(GOLD), "an unasked gift-pack result is dropped");
        check(BridgeTestHooks.isOfferOpen(), "the offer stays open");
        BridgeTestHooks.buyOffer();
        check(BridgeTestHooks.isPending("paylbTh19"), "the buy button asks to pay for the offer");
        PayInterface.paylbTh19CallBack(1);
        checkEquals(gold + 10000, BridgeTestHooks.currency(GOLD), "the asked gift pack is credited");
        check(!BridgeTestHooks.isOfferOpen(), "the offer closes after the purchase");
        PayInterface.paylbFH3CallBack(1);
        PayInterface.paylbNS29CallBack(1);
        checkEquals(gold + 10000, BridgeTestHooks.currency(GOLD), "results without screens");
    }

    private static void rankings() {
        UserRankInfo[] rows = {
            new UserRankInfo(5, "Ann", 900), null, new UserRankInfo(6, "金币😀", 800),
            new UserRankInfo(7, null, 10),
        };
        RQManager.rankListShow(rows); // ranking closed: dropped
        BridgeTestHooks.openScreen("PaiHang");
        RQManager.rankListShow(rows);
        // The player (id 42, no name, no best score) takes the last row.
        checkEquals("5:Ann:900,6:金币😀:800,42::0", BridgeTestHooks.describe("PaiHang.world"),
                "world ranking read in order, null element skipped, the player's entry last");
        RQManager.rankListShow(null);
        checkEquals("", BridgeTestHooks.describe("PaiHang.world"), "a null list is empty");
        RQManager.rankListShow(new UserRankInfo[0]);
        checkEquals("", BridgeTestHooks.describe("PaiHang.world"), "an empty list is empty");

        RQManager.friendRankListShow(new UserRankInfo[] {new UserRankInfo(8, "Cy", 1)});
        checkEquals("8:Cy:1,42::0", BridgeTestHooks.describe("PaiHang.friends"),
                "friend ranking gets the player's own entry and is sorted");

        BridgeTestHooks.setUserInfoLayer(1);
        RQManager.doUserInfoCallBack(new FriendShowInfo(11, "Dee", 3400));
        checkEquals("11:Dee:3400", BridgeTestHooks.describe("PaiHang.profile"),
                "profile delivered to the ranking");
        BridgeTestHooks.setUserInfoLayer(4);
        RQManager.doUserInfoCallBack(new FriendShowInfo(12, "Eve", 1));
        RQManager.doUserInfoCallBack(null);
        checkEquals("11:Dee:3400", BridgeTestHooks.describe("PaiHang.profile"),
                "the assist picker's profile is delivered nowhere");
        BridgeTestHooks.setUserInfoLayer(0);
        BridgeTestHooks.closeScreen("PaiHang");

        BridgeTestHooks.openScreen("ChallengeLayer");
        RQManager.topRankUserShow(new UserRankInfo[] {new UserRankInfo(1, "Top", 99)});
        checkEquals("1:Top:99", BridgeTestHooks.describe("ChallengeLayer.top"), "lobby top list");
        BridgeTestHooks.closeScreen("ChallengeLayer");

        BridgeTestHooks.openScreen("LayerReward");
        int gold = BridgeTestHooks.currency(GOLD);
        RQManager.rankPriceCallback(0, "1000;50;20", "1:5000;200;100");
        RQManager.submitRankPrizeIsOkCallback(true);
        RQManager.submitRankPrizeIsOkCallback(true);
        checkEquals(gold + 1000, BridgeTestHooks.currency(GOLD), "ranking reward paid once");
        BridgeTestHooks.closeScreen("LayerReward");
    }

    private static void friends() {
        RQManager.allFriendInfoShow(new FriendShowInfo[] {new FriendShowInfo(1, "A", 1)});
        checkEquals("?", BridgeTestHooks.describe("FriendList.friends"),
                "no friend list is created by a reply");
        RQManager.friendAddNotice(9);
        BridgeTestHooks.openScreen("FriendList");
        checkEquals("", BridgeTestHooks.describe("FriendList.rows"), "no row before a reply");
        RQManager.allFriendInfoShow(
                new FriendShowInfo[] {new FriendShowInfo(1, "A", 100), null,
                    new FriendShowInfo(2, "B", 200)});
        checkEquals("1:A:100,2:B:200", BridgeTestHooks.describe("FriendList.friends"),
                "friend list read");
        checkEquals("r9,f1,f2", BridgeTestHooks.describe("FriendList.rows"),
                "the pending request is drawn above the friends");
        RQManager.friendAddNotice(5);
        RQManager.allFriendInfoShow(new FriendShowInfo[] {new FriendShowInfo(2, "B", 200)});
        checkEquals("r9,r5,f2", BridgeTestHooks.describe("FriendList.rows"),
                "a new request shows at the next redraw, in arrival order");
        check(BridgeTestHooks.tap("FriendRequest.accept:9"), "the request row is there to accept");
        checkEquals("confirmOfFriendRequest 9 1", BridgeTestHooks.describe("lastRequest"),
                "accepting tells the Java side");
        check(!BridgeTestHooks.tap("FriendRequest.accept:9"), "an answered row is gone");
        checkEquals("5", BridgeTestHooks.describe("friendRequests"), "and so is its request");
        RQManager.allFriendInfoShow(
                new FriendShowInfo[] {new FriendShowInfo(1, "A", 100), new FriendShowInfo(2, "B", 200)});
        RQManager.checkUserOnLine(1, 0);
        RQManager.checkUserOnLine(7, 0);
        checkEquals("1", BridgeTestHooks.describe("FriendList.invites"), "friend 1 is online");
        BridgeTestHooks.setStoredInt("yaoqing_gold_able", 1000);
        int gold = BridgeTestHooks.currency(GOLD);
        check(BridgeTestHooks.tap("FriendInfo.invite:1"), "the invite button opens the invitation");
        check(BridgeTestHooks.tap("FriendYaoqing.ok"), "and it can be confirmed");
        checkEquals(gold + 50, BridgeTestHooks.currency(GOLD), "an invitation pays 50 gold");
        checkEquals(950, BridgeTestHooks.storedInt("yaoqing_gold_able"), "from the allowance");
        checkEquals("yaoqingShangxian 1", BridgeTestHooks.describe("lastRequest"),
                "the Java side is told whom");
        checkEquals("", BridgeTestHooks.describe("FriendList.invites"), "the row is free again");
        RQManager.checkUserOnLine(1, 0);
        checkEquals("", BridgeTestHooks.describe("FriendList.invites"), "one invitation a day");
        BridgeTestHooks.setStoredInt("yaoqing_gold_able", 40);
        RQManager.checkUserOnLine(2, 0);
        BridgeTestHooks.tap("FriendInfo.invite:2");
        check(!BridgeTestHooks.tap("FriendYaoqing.ok"), "below 50 left the invitation cannot be confirmed");
        RQManager.checkSendedPowerCount();
        RQManager.deleteXiaoxiTanhao();
        BridgeTestHooks.closeScreen("FriendList");

        BridgeTestHooks.openScreen("FriendSearchAndAdd");
        RQManager.theFriendsOfRandom(new RandomFriendsInfo[] {new RandomFriendsInfo(3, "C", 30)});
        checkEquals("3:C:30", BridgeTestHooks.describe("FriendSearchAndAdd.recommended"),
                "recommended players, request not sent");
        BridgeTestHooks.tap("FriendSearchAndAdd.type:0042");
        BridgeTestHooks.tap("FriendSearchAndAdd.search");
        checkEquals("systemToast 不能添加自己为好友！", BridgeTestHooks.describe("lastRequest"),
                "the search refuses the own id");
        RQManager.doUserInfoCallBack(new FriendShowInfo(31, "Dee", 5));
        checkEquals("", BridgeTestHooks.describe("FriendSearchAndAdd.cards"),
                "no search asked: a profile is not the search's");
        BridgeTestHooks.tap("FriendSearchAndAdd.type:31");
        BridgeTestHooks.tap("FriendSearchAndAdd.search");
        checkEquals("getUserInfo 31", BridgeTestHooks.describe("lastRequest"), "a search");
        RQManager.doUserInfoCallBack(new FriendShowInfo(31, "Dee", 5));
        checkEquals("31:Dee:5", BridgeTestHooks.describe("FriendSearchAndAdd.cards"),
                "the found player's card");
        BridgeTestHooks.closeScreen("FriendSearchAndAdd");

        BridgeTestHooks.openScreen("GIvedTiliLayer");
        RQManager.showGivedPower(4, null, "b");
        RQManager.showGivedPower(4, "Ann", "5");
        RQManager.showGivedPower(6, "Bo", "1");
        RQManager.showGivedPower(4, "Ann", "6");
        checkEquals("4:Ann:5,6:Bo:1,4:Ann:6", BridgeTestHooks.describe("GIvedTiliLayer.rows"),
                "a gift row needs both texts");
        BridgeTestHooks.setStoredInt("stamina_num", 100);
        BridgeTestHooks.tap("GIvedTiliLayer.claim:4");
        checkEquals("systemToast Stamina is full!", BridgeTestHooks.describe("lastRequest"),
                "no claim at full stamina");
        checkEquals(100, BridgeTestHooks.storedInt("stamina_num"), "nothing claimed");
        BridgeTestHooks.setStoredInt("stamina_num", 99);
        check(BridgeTestHooks.tap("GIvedTiliLayer.claim:4"), "a gift of sender 4 to claim");
        checkEquals("6:Bo:1", BridgeTestHooks.describe("GIvedTiliLayer.rows"),
                "claiming takes every row of the sender");
        checkEquals(101, BridgeTestHooks.storedInt("stamina_num"),
                "and counts the sender once, past 100");
        BridgeTestHooks.tap("GIvedTiliLayer.claimAll");
        checkEquals("6:Bo:1", BridgeTestHooks.describe("GIvedTiliLayer.rows"),
                "claim all is refused above 100 too");
        BridgeTestHooks.closeScreen("GIvedTiliLayer");
    }

    private static void titleAndNickname() {
        int gold = BridgeTestHooks.currency(GOLD);
        int diamonds = BridgeTestHooks.currency(DIAMONDS);
        RQManager.addExchangeRewardCallback("1:500;3:20");
        checkEquals(gold, BridgeTestHooks.currency(GOLD), "no title screen: reward dropped");
        BridgeTestHooks.openScreen("LogoLayer");
        RQManager.addExchangeRewardCallback("1:500;3:20");
        RQManager.addExchangeRewardCallback(null);
        checkEquals(gold + 500, BridgeTestHooks.currency(GOLD), "exchange gold credited");
        checkEquals(diamonds + 20, BridgeTestHooks.currency(DIAMONDS), "exchange diamonds");
        RQManager.showUpdateTheGameBoxCallback("Update?", null);
        BridgeTestHooks.closeScreen("LogoLayer");

        BridgeTestHooks.openScreen("LayerNickNameEdit");
        checkEquals("getRankNameFormServer", BridgeTestHooks.describe("lastRequest"),
                "the pop-up asks for a suggestion");
        RQManager.rankNickNameCallBack("Falcon");
        checkEquals("Falcon", BridgeTestHooks.describe("LayerNickNameEdit.field"), "suggestion");
        BridgeTestHooks.tap("LayerNickNameEdit.ok");
        checkEquals("updateUserNickName Falcon", BridgeTestHooks.describe("lastRequest"),
                "OK asks for the name");
        BridgeTestHooks.tap("LayerNickNameEdit.type:Fal|con");
        BridgeTestHooks.tap("LayerNickNameEdit.ok");
        checkEquals("systemToast Nickname can't contain \"|\".",
                BridgeTestHooks.describe("lastRequest"), "a name with the separator is refused");
        RQManager.nickNameUpdateCallBack("Falcon", 1);
        checkEquals("", BridgeTestHooks.storedString("userName"), "a refused name is not stored");
        checkEquals("", BridgeTestHooks.describe("LayerNickNameEdit.field"), "and is cleared");
        RQManager.nickNameUpdateCallBack("Falcon", 0);
        checkEquals("Falcon", BridgeTestHooks.storedString("userName"), "an accepted name");
        BridgeTestHooks.closeScreen("LayerNickNameEdit");
        RQManager.nickNameUpdateCallBack("Other", 0);
        checkEquals("Falcon", BridgeTestHooks.storedString("userName"),
                "an answer with no pop-up open is dropped");
    }
}
