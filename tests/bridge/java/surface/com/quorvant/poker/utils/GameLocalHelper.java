package com.quorvant.poker.utils;

import java.util.ArrayList;
import java.util.List;

/** A host that records the calls a launched table makes; the calls it lacks get default answers. */
public final class GameLocalHelper {
    private GameLocalHelper() {}

    public static final List<String> calls = new ArrayList<>();
    public static final List<byte[]> sent = new ArrayList<>();

    public static void socketConnect() { calls.add("socketConnect"); }

    public static void socketDisconnect() { calls.add("socketDisconnect"); }

    public static void socketSendMsg(byte[] packet) { sent.add(packet); }

    public static int getLoginUserId() { return 42; }

    public static long getTableId() { return 7; }

    public static void tarvinResourceLoadSuccess() { calls.add("tarvinResourceLoadSuccess"); }
}
