package com.quorvant.poker.test;

import com.quorvant.poker.host.JvmHost;

/**
 * Runs the JVM host and, as the JVM ends, prints what the table client holds for the local
 * player ("probe: user N chips C") on standard output for the test to compare with the server.
 */
public final class SessionProbe {
    private SessionProbe() {}

    static {
        System.loadLibrary("pokertable");
        System.loadLibrary("sessionprobe");
    }

    static native String localPlayer();

    public static void main(String[] args) {
        // The hook runs while the engine thread waits inside System.exit, so the model is at rest.
        Runtime.getRuntime().addShutdownHook(new Thread(() -> System.out.println("probe: " + localPlayer())));
        JvmHost.main(args);
    }
}
