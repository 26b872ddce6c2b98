package com.quorvant.poker.engine;

/** The engine's own helper class: its start-up export runs before the table launches. */
public final class EngineHelper {
    private EngineHelper() {}

    static {
        System.loadLibrary("pokertable");
    }

    public static native void tarvinInit();
}
