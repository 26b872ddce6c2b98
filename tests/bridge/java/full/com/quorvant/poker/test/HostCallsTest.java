package com.quorvant.poker.test;

import com.quorvant.poker.engine.EngineHelper;
import com.quorvant.poker.utils.BrokenFeeLevel;
import com.quorvant.poker.utils.FeeLevel;
import com.quorvant.poker.utils.GameLocalHelper;
import com.quorvant.poker.utils.JNIHelper;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

/** Drives the library from a Java host in both directions. */
public final class HostCallsTest {
    private HostCallsTest() {}

    public static void main(String[] args) throws Exception {
        Packets packets = new Packets();
        Natives.recordDispatch();

        // Start-up: a table id beyond 32 bits keeps its low word; the nick name stays UTF-8; the
        // host's font file (a null entry and a missing file skipped) becomes the main font.
        GameLocalHelper.tableId = 0x1_8000_0007L;
        Path font = Files.createTempFile("host-font-", ".ttf");
        GameLocalHelper.fontFiles = new String[] {null, "/nowhere/Missing.ttf", font.toString()};
        EngineHelper.tarvinInit();
        Check.equal("delegate", "42|Ann \uD83C\uDCA1|2147483655|1|0", Natives.delegateState());
        Check.equal("host font", font.toString(), Natives.mainFontFile());
        Files.delete(font);

        // Fee levels: walked as a list, an upper bound of -1 kept as no bound.
        GameLocalHelper.feeLevels = List.of(new FeeLevel(0, 999, 0.05f), new FeeLevel(1000, -1, 0.03f));
        Check.equal("fee levels", "0,999,0.05;1000,-1,0.03", Natives.feeLevels());
        GameLocalHelper.feeLevels = List.of(new BrokenFeeLevel(), "not a fee level");
        Check.equal("unreadable fee levels", "5,6,0.00;0,0,0.00", Natives.feeLevels());
        GameLocalHelper.feeLevels = List.of();
        Check.equal("no fee levels", "", Natives.feeLevels());

        // Native to host: an enter-room request arrives as the exact packet.
        Natives.sendEnterRoom(42, 7);
        var enter = Packets.plain(1, 40).putInt(8, 42).putInt(44, 7);
        Check.equal("packets sent", 1, GameLocalHelper.sent.size());
        Check.equal("enter-room packet", packets.packet(enter.array(), 0), GameLocalHelper.sent.get(0));

        // Host to native: events and packets reach the controller's handlers; a snapshot restarts the
        // sequence count, a gap asks for a new snapshot, an empty packet is dropped.
        JNIHelper.onSocketConnect();
        JNIHelper.processMessagePacket(packets.packet(Packets.plain(12, 100).array(), 1));
        JNIHelper.processMessagePacket(new byte[0]);
        JNIHelper.processMessagePacket(packets.packet(Packets.plain(1, 1284 + 120 + 296).array(), 100));
        JNIHelper.processMessagePacket(packets.packet(Packets.plain(13, 100).array(), 101));
        JNIHelper.processMessagePacket(packets.packet(Packets.plain(13, 100).array(), 103));
        JNIHelper.audioPlayStart(0x1_0000_0009L, "hi \u00e9 \uD800");
        JNIHelper.audioPlayEnd(9);
        JNIHelper.onHeadImage(-1, "/tmp/h.png");
        JNIHelper.isFriendCallBack(5, true);
        JNIHelper.onSocketDisconnect();
        Check.equal("dispatch",
                "onConnect\nonCheck\nonEnterRoom\nonCall\nupdateGameScene\nonAudioStart 9 hi \u00e9 \uFFFD\nonAudioEnd 9\nonHeadImage 4294967295 /tmp/h.png\n"
                        + "onIsFriend 5 1\nonDisconnect\n",
                Natives.dispatched());

        // A host method that throws: the default answer, and nothing left pending.
        Check.equal("throwing host", false, Natives.hasHistoryAudio(3));

        // Text to the host: UTF-8 becomes UTF-16, a malformed sequence U+FFFD. Each row's bytes
        // are written one char per byte.
        String[][] urls = {
            {"http://h/\u00c3\u00a9\u00f0\u009f\u0082\u00a1", "http://h/\u00e9\uD83C\uDCA1"},
            {"\u00c3", "\uFFFD"},  // a lead byte cut off
            {"\u00ed\u00a0\u0080", "\uFFFD"},  // an encoded surrogate
            {"\u00c0\u0080a", "\uFFFD\uFFFDa"},  // an overlong zero
            {"", ""},
        };
        for (String[] url : urls) {
            GameLocalHelper.calls.clear();
            Natives.headRequest(5, url[0].getBytes(StandardCharsets.ISO_8859_1));
            Check.equal("head url " + url[1], List.of("getHeadImg 5 " + url[1]), GameLocalHelper.calls);
        }

        // A hand history reaches the host whole, its lines and characters outside the basic plane kept.
        GameLocalHelper.calls.clear();
        Natives.saveHandHistory(7, "Seat 1: Ann \uD83C\uDCA1 (800 in chips)\n*** SUMMARY ***\n");
        Check.equal("hand history", List.of("saveHandHistory 7 Seat 1: Ann \uD83C\uDCA1 (800 in chips)\n*** SUMMARY ***\n"),
                GameLocalHelper.calls);

        // The screen reader's sentences reach the host whole, Thai included, and so does a list change.
        GameLocalHelper.calls.clear();
        Natives.announce("คุณ: คอล 20");
        Natives.accessibleItemsChanged();
        Check.equal("screen reader", List.of("announce คุณ: คอล 20", "accessibleItemsChanged"), GameLocalHelper.calls);

        // The sounds reach the host in order, with their ids, files, loops and volumes.
        GameLocalHelper.calls.clear();
        String sound = "/res/audio/été.wav";
        Check.equal("sounds logged", "", Natives.playSounds(sound));
        Check.equal("sounds", List.of("preloadSound " + sound, "playSound 1 " + sound + " true 0.5",
                "playSound 2 " + sound + " false 1.0", "stopSound 1", "pauseSounds", "resumeSounds", "endSounds"),
                GameLocalHelper.calls);

        // A thread the VM does not know makes no call: each call it skips is logged by name,
        // once, and it gets the default answer.
        GameLocalHelper.calls.clear();
        Check.equal("skipped calls logged",
                "host call socketSendMsg skipped: its thread is not attached to the JVM\n"
                        + "host call saveHandHistory skipped: its thread is not attached to the JVM\n"
                        + "host call getTableId skipped: its thread is not attached to the JVM\n",
                Natives.skippedCallsFromUnknownThread());
        Check.equal("skipped calls not made", List.of(), GameLocalHelper.calls);
        Check.equal("unknown thread", 0L, Natives.tableIdFromUnknownThread());

        // The table ends: disconnect first, then tell the host, then close.
        GameLocalHelper.calls.clear();
        Natives.gameEnd(9);
        Check.equal("game end", List.of("socketDisconnect", "gameEnd 9", "quitTable"), GameLocalHelper.calls);

        Check.finish();
    }
}
