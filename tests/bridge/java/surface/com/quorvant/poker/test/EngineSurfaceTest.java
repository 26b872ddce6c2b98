package com.quorvant.poker.test;

import com.quorvant.poker.engine.EngineHelper;
import com.quorvant.poker.engine.EngineSurface;
import com.quorvant.poker.utils.GameLocalHelper;
import com.quorvant.poker.utils.JNIHelper;
import java.awt.image.BufferedImage;
import java.io.ByteArrayInputStream;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import javax.imageio.ImageIO;

/** Drives the engine's surface from Java: bad input first, then a launched table. */
public final class EngineSurfaceTest {
    private EngineSurfaceTest() {}

    // The table's tab button (top left) in points of a 375 x 667 surface.
    private static final float TAB_X = 21.5f;
    private static final float TAB_Y = 33;

    public static void main(String[] args) throws Exception {
        // Before the view: nothing to draw, launch or touch.
        Check.equal("png before the view", null, EngineSurface.framePng());
        Check.equal("launch before the view", false, EngineSurface.launch());
        EngineSurface.drawFrame();
        EngineSurface.stepFrame(1);
        EngineSurface.touchBegin(0, 10, 10);
        EngineSurface.touchesMove(new int[] {0}, new float[] {1}, new float[] {1});
        EngineSurface.backKey();

        Object[][] badViews = {
            {0, 667, 2f}, {375, -1, 2f}, {375, 667, 0f}, {375, 667, -2f}, {375, 667, Float.NaN},
            {375, 667, Float.POSITIVE_INFINITY}, {5000, 667, 2f}, {Integer.MAX_VALUE, Integer.MAX_VALUE, 1f},
        };
        for (Object[] v : badViews) {
            Check.equal("view " + Arrays.toString(v), false,
                    EngineSurface.createView((Integer) v[0], (Integer) v[1], (Float) v[2]));
        }

        List<String> log = new ArrayList<>();
        EngineSurface.setLogWriter((tag, line) -> log.add(tag + ": " + line));
        Check.equal("view", true, EngineSurface.createView(375, 667, 2f));
        Check.equal("second view", false, EngineSurface.createView(375, 667, 2f));
        Check.equal("log line with its tag", true, log.contains("ANDROID_JNI_TAG: the view exists already"));
        // The off-screen view has no GL context to follow.
        Check.equal("GL context beside the off-screen view", false, EngineSurface.surfaceCreated());
        Check.equal("GL size beside the off-screen view", false, EngineSurface.surfaceChanged(750, 1334, 2f));
        Check.equal("png before a frame", null, EngineSurface.framePng());

        EngineSurface.setResourceRoot(args[0]);
        EngineHelper.tarvinInit();
        Check.equal("launch", true, EngineSurface.launch());
        long deadline = System.nanoTime() + 60_000_000_000L;
        while (!GameLocalHelper.calls.contains("tarvinResourceLoadSuccess") && System.nanoTime() < deadline) {
            EngineSurface.drawFrame();
            Thread.sleep(2);
        }
        Check.equal("table built", true, GameLocalHelper.calls.contains("tarvinResourceLoadSuccess"));
        Check.equal("asked to connect", true, GameLocalHelper.calls.contains("socketConnect"));
        JNIHelper.onSocketConnect();
        EngineSurface.stepFrame(0.5f);
        Check.equal("connect logged", true, log.contains("ANDROID_JNI_TAG: ------------native onConnect--------"));
        Check.equal("enter-room sent", 1, GameLocalHelper.sent.size());

        BufferedImage table = frame();
        Check.equal("frame pixels", "750x1334", table.getWidth() + "x" + table.getHeight());

        // Touches the engine must not take: null and short arrays, ids out of range, points that
        // are not numbers, an end without a beginning. None reaches the tab button.
        EngineSurface.touchesMove(null, null, null);
        EngineSurface.touchesCancel(new int[] {0}, null, new float[] {1});
        EngineSurface.touchesMove(new int[] {0, 1}, new float[] {TAB_X}, new float[] {TAB_Y, TAB_Y});
        for (int id : new int[] {-1, 10, Integer.MAX_VALUE, Integer.MIN_VALUE}) {
            EngineSurface.touchBegin(id, TAB_X, TAB_Y);
            EngineSurface.touchEnd(id, TAB_X, TAB_Y);
        }
        EngineSurface.touchBegin(1, Float.NaN, TAB_Y);
        EngineSurface.touchEnd(1, TAB_X, Float.POSITIVE_INFINITY);
        EngineSurface.touchEnd(3, TAB_X, TAB_Y);
        // A touch taken away before it ends presses nothing either.
        EngineSurface.touchBegin(2, TAB_X, TAB_Y);
        EngineSurface.touchesCancel(new int[] {2}, new float[] {TAB_X}, new float[] {TAB_Y});
        EngineSurface.backKey();
        EngineSurface.stepFrame(1);
        Check.equal("ignored touches change nothing", true, same(table, frame()));

        // A tap (down, a small move, up) on the tab button opens the tab bar.
        EngineSurface.touchBegin(0, TAB_X, TAB_Y);
        EngineSurface.touchesMove(new int[] {0}, new float[] {TAB_X + 1}, new float[] {TAB_Y});
        EngineSurface.touchEnd(0, TAB_X + 1, TAB_Y);
        EngineSurface.stepFrame(1);
        Check.equal("a tap opens the tab bar", false, same(table, frame()));

        // Background: the connection closes and frames stop; foreground: it connects again.
        GameLocalHelper.calls.clear();
        EngineSurface.pause();
        Check.equal("background", List.of("socketDisconnect"), GameLocalHelper.calls);
        byte[] paused = EngineSurface.framePng();
        EngineSurface.touchBegin(0, TAB_X, TAB_Y);
        EngineSurface.touchEnd(0, TAB_X, TAB_Y);
        EngineSurface.stepFrame(1);
        Check.equal("no frames in the background", paused, EngineSurface.framePng());
        EngineSurface.resume();
        Check.equal("foreground", List.of("socketDisconnect", "socketConnect"), GameLocalHelper.calls);

        // Steps that are no time, or far too long a time: at most 10 s pass, so the table's timers
        // do not run without end.
        long before = System.nanoTime();
        EngineSurface.stepFrame(Float.NaN);
        EngineSurface.stepFrame(-1);
        EngineSurface.stepFrame(Float.NEGATIVE_INFINITY);
        EngineSurface.stepFrame(Float.MAX_VALUE);
        Check.equal("bad steps end at once", true, System.nanoTime() - before < 5_000_000_000L);

        // A writer that throws: its line goes to standard error, nothing is left pending.
        EngineSurface.setLogWriter((tag, line) -> { throw new IllegalStateException(line); });
        JNIHelper.onSocketDisconnect();
        EngineSurface.setLogWriter(null);
        int lines = log.size();
        JNIHelper.onSocketConnect();
        Check.equal("no writer after null", lines, log.size());

        Check.finish();
    }

    private static BufferedImage frame() throws Exception {
        byte[] png = EngineSurface.framePng();
        return png == null ? new BufferedImage(1, 1, BufferedImage.TYPE_INT_ARGB)
                           : ImageIO.read(new ByteArrayInputStream(png));
    }

    private static boolean same(BufferedImage a, BufferedImage b) {
        if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) return false;
        for (int y = 0; y < a.getHeight(); ++y) {
            for (int x = 0; x < a.getWidth(); ++x) {
                if (a.getRGB(x, y) != b.getRGB(x, y)) return false;
            }
        }
        return true;
    }
}
