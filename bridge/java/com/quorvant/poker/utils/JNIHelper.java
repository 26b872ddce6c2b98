package com.quorvant.poker.utils;

/** The library's native methods that the host calls. */
public final class JNIHelper {
    private JNIHelper() {}

    public static native void onSocketConnect();

    public static native void onSocketDisconnect();

    public static native void processMessagePacket(byte[] packet);

    public static native void audioPlayStart(long userId, String text);

    public static native void audioPlayEnd(long userId);

    public static native void onHeadImage(int userId, String path);

    public static native void isFriendCallBack(int userId, boolean isFriend);
}
