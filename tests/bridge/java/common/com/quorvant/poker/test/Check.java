package com.quorvant.poker.test;

import java.util.Objects;

/** Counts checks and prints the closing line; the exit code tells ctest the result. */
final class Check {
    private static int passed;
    private static int failed;

    private Check() {}

    static void equal(String what, Object expected, Object actual) {
        if (Objects.deepEquals(expected, actual)) {
            ++passed;
            return;
        }
        ++failed;
        System.out.println("FAILED " + what + ": expected <" + show(expected) + "> got <" + show(actual) + ">");
    }

    static void finish() {
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }

    private static String show(Object value) {
        if (value instanceof byte[] bytes) {
            StringBuilder text = new StringBuilder();
            for (byte b : bytes) text.append(String.format("%02x", b & 0xff));
            return text.toString();
        }
        return String.valueOf(value);
    }
}
