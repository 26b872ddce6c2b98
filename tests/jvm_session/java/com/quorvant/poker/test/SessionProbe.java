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

    /** Makes an EGL context current on the calling thread, as a phone's view does for its renderer. */
    static native boolean makeGlContext();

    public static void main(String[] args) {
        // The hook runs while the engine thread waits inside System.exit, so the model is at rest.
        Runtime.getRuntime().addShutdownHook(new Thread(() -> System.out.println("probe: " + localPlayer())));
        // The host draws on this thread, the engine's.
        if (java.util.Arrays.asList(args).contains("--gl") && !makeGlContext()) {
            System.err.println("probe: no GL context");
            System.exit(1);
        }
        JvmHost.main(args);
    }
}
