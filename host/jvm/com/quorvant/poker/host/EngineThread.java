package com.quorvant.poker.host;

import java.util.PriorityQueue;
import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * Work handed to the engine thread: every call into the library runs there, between frames.
 * Other threads post; the engine thread runs what is due before each frame.
 */
final class EngineThread {
    private record Delayed(long due, long order, Runnable task) {}

    private final ConcurrentLinkedQueue<Runnable> posted = new ConcurrentLinkedQueue<>();
    private final PriorityQueue<Delayed> later = new PriorityQueue<>(
            (a, b) -> a.due != b.due ? Long.compare(a.due, b.due) : Long.compare(a.order, b.order));
    private long order;

    /** Runs `task` on the engine thread before the next frame. Any thread. */
    void post(Runnable task) {
        posted.add(task);
    }

    /** Runs `task` on the engine thread once `millis` have passed. Any thread. */
    void postAfter(long millis, Runnable task) {
        long due = System.nanoTime() + millis * 1_000_000;
        post(() -> later.add(new Delayed(due, order++, task)));
    }

    /** Runs what has been posted and what is due, in order. Engine thread only. */
    void runDue() {
        for (Runnable task; (task = posted.poll()) != null; ) task.run();
        long now = System.nanoTime();
        while (!later.isEmpty() && later.peek().due - now <= 0) later.poll().task.run();
    }
}
