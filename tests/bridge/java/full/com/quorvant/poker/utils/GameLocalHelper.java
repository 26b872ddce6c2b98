package com.quorvant.poker.utils;

import java.util.ArrayList;
import java.util.List;

/** A host that answers with test values and records what the library asks of it. */
public final class GameLocalHelper {
    private GameLocalHelper() {}

    public static final List<String> calls = new ArrayList<>();
    public static final List<byte[]> sent = new ArrayList<>();
    public static long tableId;
    public static List<?> feeLevels = new ArrayList<>();
    public static String[] fontFiles = {};

    public static void socketConnect() { calls.add("socketConnect"); }

    public static void socketDisconnect() { calls.add("socketDisconnect"); }

    public static void socketSendMsg(byte[] packet) { sent.add(packet); }

    public static void recordStart() { calls.add("recordStart"); }

    public static void recordStop(int roomId) { calls.add("recordStop " + roomId); }

    public static void recordCancel() { calls.add("recordCancel"); }

    public static int getLoginUserId() { return 42; }

    public static String getLoginNickName() { return "Ann \uD83C\uDCA1"; }

    public static long getTableId() { return tableId; }

    public static boolean isClubTable() { return true; }

    public static boolean isVoiceOn() { return false; }

    public static int getLangType() { return 2; }

    public static void quitTable() { calls.add("quitTable"); }

    public static void gameEnd(int roomId) { calls.add("gameEnd " + roomId); }

    public static void buyChips() { calls.add("buyChips"); }

    public static void addFriend(int userId) { calls.add("addFriend " + userId); }

    public static void isFriend(int userId) { calls.add("isFriend " + userId); }

    public static void getHeadImg(int userId, String url) { calls.add("getHeadImg " + userId + " " + url); }

    public static void audioReplay(int userId) { calls.add("audioReplay " + userId); }

    /** Throws, as a faulty host might; the secret must never reach the log. */
    public static boolean hasHistoryAudio(int userId) { throw new IllegalStateException("secret-token-" + userId); }

    public static void openVoice(boolean on) { calls.add("openVoice " + on); }

    public static Object getFeeLevel() { return feeLevels; }

    public static String[] getFontFiles() { return fontFiles; }

    public static void tarvinResourceLoadSuccess() { calls.add("tarvinResourceLoadSuccess"); }

    public static void saveHandHistory(int roomId, String text) { calls.add("saveHandHistory " + roomId + " " + text); }

    public static void announceForAccessibility(String sentence) { calls.add("announce " + sentence); }

    public static void accessibleItemsChanged() { calls.add("accessibleItemsChanged"); }

    public static void preloadSound(String path) { calls.add("preloadSound " + path); }

    public static void playSound(int id, String path, boolean loop, float volume) {
        calls.add("playSound " + id + " " + path + " " + loop + " " + volume);
    }

    public static void stopSound(int id) { calls.add("stopSound " + id); }

    public static void pauseSounds() { calls.add("pauseSounds"); }

    public static void resumeSounds() { calls.add("resumeSounds"); }

    public static void endSounds() { calls.add("endSounds"); }
}
