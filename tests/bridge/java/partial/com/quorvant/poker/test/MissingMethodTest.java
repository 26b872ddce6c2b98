package com.quorvant.poker.test;

import com.quorvant.poker.engine.EngineHelper;

/** A host without some methods: the library goes on with default answers. */
public final class MissingMethodTest {
    private MissingMethodTest() {}

    public static void main(String[] args) {
        EngineHelper.tarvinInit();
        Check.equal("delegate without a table id", "8|Bo|0|0|1", Natives.delegateState());
        Check.equal("no fee levels", "", Natives.feeLevels());
        Check.equal("no history audio", false, Natives.hasHistoryAudio(3));
        Natives.saveHandHistory(9, "Seat 1: Bo (800 in chips)\n");  // no such method: skipped
        Natives.announce("Bot 1: Call 10");  // nor these: skipped
        Natives.accessibleItemsChanged();
        // Without the sound calls the table is silent, which the log says once.
        Check.equal("silent", "the host has no playSound: the table's sounds are not heard\n",
                Natives.playSounds("/res/audio/audio_check.wav"));
        Natives.gameEnd(9);  // none of the leave calls exists: nothing happens, nothing is pending
        Check.finish();
    }
}
