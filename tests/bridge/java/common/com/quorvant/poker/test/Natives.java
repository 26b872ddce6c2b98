package com.quorvant.poker.test;

/** Test-side native helpers (libbridgetest): read the library's state and drive its native API. */
final class Natives {
    private Natives() {}

    static {
        System.loadLibrary("pokertable");
        System.loadLibrary("bridgetest");
    }

    /** "userId|nickName|roomId|club|voice" of the application delegate. */
    static native String delegateState();

    /** "rangeMin,rangeMax,rate;..." as the native side reads the host's fee levels. */
    static native String feeLevels();

    /** Builds an enter-room request and hands it to the network manager. */
    static native void sendEnterRoom(int userId, int roomId);

    /** Installs a controller that records which handlers run. */
    static native void recordDispatch();

    /** The handlers run since the last call, one per line. */
    static native String dispatched();

    static native void gameEnd(int roomId);

    static native boolean hasHistoryAudio(int userId);

    /** Asks the host for a head image whose URL is these raw bytes. */
    static native void headRequest(int userId, byte[] url);

    /** Hands the host one hand's history text for the room. */
    static native void saveHandHistory(int roomId, String text);

    /** Hands the host a sentence for the screen reader. */
    static native void announce(String sentence);

    /** Tells the host that the screen reader's list changed. */
    static native void accessibleItemsChanged();

    /** The font file labels asking for "arial" are drawn with. */
    static native String mainFontFile();

    /** Hands the host the sounds of a table: a preload, a looped and a single play, a stop, pause,
     * resume and end, all of the file at path; answers the log lines written meanwhile. */
    static native String playSounds(String path);

    /** The table id as a thread the VM does not know would read it. */
    static native long tableIdFromUnknownThread();

    /** The log lines naming the host calls skipped while a thread the VM does not know makes
     * each of three calls twice. */
    static native String skippedCallsFromUnknownThread();
}
