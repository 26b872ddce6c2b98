package com.quorvant.poker.engine;

import java.util.function.BiConsumer;

/**
 * The engine's drawing surface as a host drives it: the view, the launch, frames, touches, the
 * back key, background and foreground, the last frame as PNG bytes and where log lines go.
 * Every call is made on the engine's thread, the one that draws the frames.
 */
public final class EngineSurface {
    private EngineSurface() {}

    static {
        System.loadLibrary("pokertable");
    }

    /** Makes the off-screen surface of width x height points at density pixels a point; once. */
    public static native boolean createView(int width, int height, float density);

    /**
     * A GLSurfaceView.Renderer's onSurfaceCreated, on its render thread with the new context
     * current: everything the table had on the GPU is made again in it. False when the context
     * cannot draw or the view is the off-screen one.
     */
    public static native boolean surfaceCreated();

    /**
     * A GLSurfaceView.Renderer's onSurfaceChanged: the surface is width x height pixels of
     * density pixels a point. The first call makes the GL view in the current context (instead
     * of createView); drawFrame then draws into it. False for a size createView would refuse.
     */
    public static native boolean surfaceChanged(int width, int height, float density);

    /** The folder holding the content folder "res"; the working directory until set. */
    public static native void setResourceRoot(String folder);

    /** Launches the table on the view (after EngineHelper.tarvinInit); false without a view. */
    public static native boolean launch();

    /**
     * Runs one frame in which the real time since the previous one passes (at most 10 s); on
     * the GL view it is drawn into the current context's framebuffer (onDrawFrame).
     */
    public static native void drawFrame();

    /** Runs one frame in which the given seconds (0 to 10) pass, for a host with its own clock. */
    public static native void stepFrame(float seconds);

    /** A finger (id 0 to 9) goes down at (x, y) points from the top-left corner. */
    public static native void touchBegin(int id, float x, float y);

    /** Fingers move: ids[i] is now at (xs[i], ys[i]). */
    public static native void touchesMove(int[] ids, float[] xs, float[] ys);

    /** A finger comes up at (x, y). */
    public static native void touchEnd(int id, float x, float y);

    /** The touches of these fingers are taken away (the system took the gesture). */
    public static native void touchesCancel(int[] ids, float[] xs, float[] ys);

    /** The back key, pressed and released. */
    public static native void backKey();

    /** The app goes to the background: the connection closes and frames stop. */
    public static native void pause();

    /** The app is back in the foreground: frames go on and the table reconnects. */
    public static native void resume();

    /** The last frame drawn as the bytes of a PNG file; null before the first frame. */
    public static native byte[] framePng();

    /**
     * Plays the input script at path from the next frame on (wait, tap, drag, key, shot, quit);
     * shots go into shotFolder (beside the script when null), quit closes the table as the
     * library's own quit does. Null when it plays, else why not ("PATH: line N: reason").
     */
    public static native String playScript(String path, String shotFolder);

    /** True once the script has been played to its end or has failed. */
    public static native boolean scriptFinished();

    /** "" while the script plays well; else "line N: reason" of the command that failed. */
    public static native String scriptError();

    /**
     * The table's accessible items for a screen reader, one line each: id, left, top, right,
     * bottom (pixels of the surface), kind (0 button, 1 slider, 2 text), enabled (0 or 1),
     * checked (-1, 0 or 1) and the words, separated by tabs; "" before the table is built.
     */
    public static native String accessibleItems();

    /** Clicks the accessible item id as a double-tap of the screen reader; false without one. */
    public static native boolean pressAccessibleItem(int id);

    /** Moves the accessible slider id by steps (negative: down); false without one. */
    public static native boolean stepAccessibleItem(int id, int steps);

    /** Receives each log line with its tag instead of standard error; null restores it. */
    public static native void setLogWriter(BiConsumer<String, String> writer);
}
