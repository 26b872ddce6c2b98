package com.quorvant.poker.utils;

import com.quorvant.poker.host.JvmHost;

/** The host class the library calls: every method answers from the running JVM host. */
public final class GameLocalHelper {
    private GameLocalHelper() {}

    private static JvmHost host() { return JvmHost.current(); }

    public static void socketConnect() { host().socketConnect(); }

    public static void socketDisconnect() { host().socketDisconnect(); }

    public static void socketSendMsg(byte[] packet) { host().socketSendMsg(packet); }

    public static void recordStart() { host().recordStart(); }

    public static void recordStop(int roomId) { host().recordStop(roomId); }

    public static void recordCancel() { host().recordCancel(); }

    public static int getLoginUserId() { return host().getLoginUserId(); }

    public static String getLoginNickName() { return host().getLoginNickName(); }

    public static long getTableId() { return host().getTableId(); }

    public static boolean isClubTable() { return host().isClubTable(); }

    public static boolean isVoiceOn() { return host().isVoiceOn(); }

    public static int getLangType() { return host().getLangType(); }

    public static void quitTable() { host().quitTable(); }

    public static void gameEnd(int roomId) { host().gameEnd(roomId); }

    public static void buyChips() { host().buyChips(); }

    public static void addFriend(int userId) { host().addFriend(userId); }

    public static void isFriend(int userId) { host().isFriend(userId); }

    public static void getHeadImg(int userId, String url) { host().getHeadImg(userId, url); }

    public static void audioReplay(int userId) { host().audioReplay(userId); }

    public static boolean hasHistoryAudio(int userId) { return host().hasHistoryAudio(userId); }

    public static void openVoice(boolean on) { host().openVoice(on); }

    public static Object getFeeLevel() { return host().getFeeLevel(); }

    public static void tarvinResourceLoadSuccess() { host().tarvinResourceLoadSuccess(); }

    public static void announceForAccessibility(String sentence) { host().announceForAccessibility(sentence); }

    public static void accessibleItemsChanged() { host().accessibleItemsChanged(); }
}
