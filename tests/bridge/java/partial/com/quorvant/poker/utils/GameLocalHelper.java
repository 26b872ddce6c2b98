package com.quorvant.poker.utils;

/** A host that lacks getTableId, getFeeLevel, saveHandHistory, the screen reader's calls and every leave call. */
public final class GameLocalHelper {
    private GameLocalHelper() {}

    public static int getLoginUserId() { return 8; }

    public static String getLoginNickName() { return "Bo"; }

    public static boolean isClubTable() { return false; }

    public static boolean isVoiceOn() { return true; }
}
