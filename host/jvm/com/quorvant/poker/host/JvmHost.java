package com.quorvant.poker.host;

import com.quorvant.poker.engine.EngineHelper;
import com.quorvant.poker.engine.EngineSurface;
import com.quorvant.poker.utils.FeeLevel;
import com.quorvant.poker.utils.JNIHelper;
import java.io.IOException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * A host program on the plain JDK: the phone app's part played through JNI. It answers the
 * library's calls (GameLocalHelper), carries the table's traffic to the game server, and runs
 * the frames off-screen on its main thread, which is the engine thread.
 */
public final class JvmHost {
    private static final long FRAME_NANOS = 1_000_000_000L / 60;
    private static JvmHost current;

    private final HostOptions options;
    private final EngineThread engine = new EngineThread();
    private final List<FeeLevel> feeLevels;
    private final Set<Integer> friends = new HashSet<>();
    private final ServerConnection connection;
    private final Screenshots screenshots;
    private boolean voiceOn;
    private boolean closed;

    private JvmHost(HostOptions options, List<FeeLevel> feeLevels) {
        this.options = options;
        this.feeLevels = feeLevels;
        this.voiceOn = options.voice;
        this.screenshots = options.screenshots == null ? null : new Screenshots(options.screenshots);
        this.connection = options.serverHost.isEmpty() ? null
                : new ServerConnection(options.serverHost, options.serverPort, engine, () -> {
                    if (screenshots != null) screenshots.eventArrived();
                });
    }

    /** The running host, whose answers GameLocalHelper gives. */
    public static JvmHost current() { return current; }

    public static void main(String[] args) {
        HostOptions options;
        List<FeeLevel> levels;
        try {
            options = HostOptions.parse(args);
            levels = options.feeLevels == null ? new ArrayList<>() : FeeLevels.read(options.feeLevels);
        } catch (IllegalArgumentException | IOException e) {
            System.err.print(e.getMessage() + "\n" + HostOptions.USAGE);
            System.exit(2);
            return;
        }
        if (options.help) {
            System.out.print(HostOptions.USAGE);
            return;
        }
        current = new JvmHost(options, levels);
        System.exit(current.run());
    }

    // The whole session; answers the exit status.
    private int run() {
        // The library's lines join this program's own on System.err, in the order they happen.
        EngineSurface.setLogWriter((tag, line) -> System.err.println("D/" + tag + ": " + line));
        EngineSurface.setResourceRoot(options.resources.toAbsolutePath().toString());
        if (!openView()) {
            System.err.println("host: cannot open the " + (options.gl ? "GL" : "off-screen") + " surface");
            return 1;
        }
        if (screenshots != null && !screenshots.open()) return 1;
        if (options.script != null) {
            String refused = EngineSurface.playScript(options.script.toString(),
                    options.screenshots == null ? null : options.screenshots.toString());
            if (refused != null) {
                System.err.println("host: " + refused);
                return 2;
            }
        }
        EngineHelper.tarvinInit();
        if (!EngineSurface.launch()) return 1;

        final long start = System.nanoTime();
        long last = start;
        while (!closed) {
            final long frameStart = System.nanoTime();
            engine.runDue();
            if (closed) break;
            EngineSurface.drawFrame();
            if (screenshots != null) screenshots.frameDrawn((frameStart - last) / 1e9);
            last = frameStart;
            if (options.script != null && EngineSurface.scriptFinished()) break;
            if (options.limit() > 0 && frameStart - start >= options.limit() * 1e9) break;
            sleepUntil(frameStart + FRAME_NANOS);
        }
        // The frame in which the library's end of the engine takes effect, scene clean-up included.
        EngineSurface.drawFrame();
        if (connection != null) connection.disconnect();
        final String scriptError = options.script == null ? "" : EngineSurface.scriptError();
        if (!scriptError.isEmpty()) System.err.println("host: " + options.script + ": " + scriptError);
        if (screenshots != null)
            System.err.println("host: wrote " + screenshots.written() + " screenshots to " + options.screenshots);
        return scriptError.isEmpty() && (screenshots == null || screenshots.ok()) ? 0 : 1;
    }

    // With --gl the view is made as a GLSurfaceView.Renderer makes it, in the context current.
    private boolean openView() {
        if (!options.gl) return EngineSurface.createView(options.width, options.height, options.density);
        return EngineSurface.surfaceCreated()
                && EngineSurface.surfaceChanged(Math.round(options.width * options.density),
                        Math.round(options.height * options.density), options.density);
    }

    private static void sleepUntil(long nanos) {
        long wait = nanos - System.nanoTime();
        if (wait <= 0) return;
        try {
            Thread.sleep(wait / 1_000_000, (int) (wait % 1_000_000));
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private static void say(String line) {
        System.err.println("host: " + line);
    }

    // The calls of GameLocalHelper, all on the engine thread.

    public void socketConnect() {
        if (connection == null) say("socketConnect (no server given)");
        else connection.connect();
    }

    public void socketDisconnect() {
        if (connection == null) say("socketDisconnect (no server given)");
        else connection.disconnect();
    }

    public void socketSendMsg(byte[] packet) {
        if (connection != null && packet != null) connection.send(packet);
    }

    public void recordStart() { say("recordStart: no microphone here"); }

    public void recordStop(int roomId) { say("recordStop: room " + roomId); }

    public void recordCancel() { say("recordCancel"); }

    public int getLoginUserId() { return options.userId; }

    public String getLoginNickName() { return options.nickName; }

    public long getTableId() { return options.tableId; }

    public boolean isClubTable() { return options.club; }

    public boolean isVoiceOn() { return voiceOn; }

    public int getLangType() { return options.language; }

    public void quitTable() {
        say("quitTable");
        closed = true;
    }

    public void gameEnd(int roomId) { say("gameEnd: room " + Integer.toUnsignedString(roomId) + " has ended"); }

    public void buyChips() { say("buyChips: the chip store would open now"); }

    public void addFriend(int userId) {
        friends.add(userId);
        say("addFriend " + Integer.toUnsignedString(userId));
    }

    public void isFriend(int userId) {
        final boolean friend = friends.contains(userId);
        engine.post(() -> JNIHelper.isFriendCallBack(userId, friend));
    }

    public void getHeadImg(int userId, String url) {
        Path found = HeadImages.find(url, options.avatars, userId);
        if (found == null) {
            say("no head image for user " + Integer.toUnsignedString(userId));
            return;
        }
        final String path = found.toAbsolutePath().toString();
        engine.post(() -> JNIHelper.onHeadImage(userId, path));
    }

    public void audioReplay(int userId) { say("audioReplay " + userId + ": no voice messages here"); }

    public boolean hasHistoryAudio(int userId) { return false; }

    public void openVoice(boolean on) {
        voiceOn = on;
        say("openVoice " + on);
    }

    public Object getFeeLevel() { return feeLevels; }

    public void tarvinResourceLoadSuccess() { say("the table is built"); }

    // What a screen reader would hear and read: logged, for a session to check.
    public void announceForAccessibility(String sentence) { say("speak: " + sentence); }

    public void accessibleItemsChanged() {
        final String items = EngineSurface.accessibleItems();
        say("speak items: " + (items.isEmpty() ? 0 : items.split("\n").length));
    }
}
