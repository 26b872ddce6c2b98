package com.quorvant.poker.host;

import java.nio.file.Path;
import java.util.Map;
import java.util.function.Predicate;

/** The command line of the JVM host: the desktop host's options where they apply. */
final class HostOptions {
    String serverHost = "";
    int serverPort;
    int userId = 10001;
    String nickName = "Jvm";
    long tableId = 1;
    boolean club;
    boolean voice = true;
    int language;
    Path feeLevels;
    Path avatars;
    int width = 375;
    int height = 667;
    float density = 2;
    Path screenshots;
    double seconds = -1;  // not given: 3, or until the script ends
    Path script;
    Path resources = Path.of("");
    boolean gl;
    boolean help;

    private static final Map<String, Integer> LANGUAGES =
            Map.of("en", 0, "th", 1, "zh", 2, "0", 0, "1", 1, "2", 2);

    static final String USAGE = String.join("\n",
            "usage: java -Djava.library.path=DIR -cp CLASSES com.quorvant.poker.host.JvmHost [options]",
            "Shows one poker table off-screen through JNI, with this program as the phone app.",
            "  --server HOST:PORT  game server to connect to (none: the table stays on its loading state)",
            "  --user-id N         logged-in user id (10001)",
            "  --nick NAME         nick name (Jvm)",
            "  --table-id N        table to enter (1)",
            "  --club              the table belongs to a club (the invite code is hidden)",
            "  --no-voice          sounds off",
            "  --lang L            language: en, th or zh (or 0, 1, 2) (en)",
            "  --fee-levels FILE   buy-in fee levels, one \"MIN MAX RATE\" a line (none)",
            "  --avatars DIR       folder of head pictures named USERID.png or USERID.jpg (none)",
            "  --size WxH          surface size in points (375x667)",
            "  --density D         pixels a point (2)",
            "  --gl                draw through GL ES 2 into the context current on the engine thread,",
            "                      which whoever runs the host has made (as a phone's GLSurfaceView does)",
            "  --screenshots DIR   write a PNG after every server event and once a second",
            "  --script FILE       play the touches and keys of FILE (as pokertable-host --script)",
            "  --seconds N         quit after N seconds; 0 runs until the table closes (3, or the script's end)",
            "  --resources DIR     directory holding the res folder (the working directory)",
            "  --help",
            "");

    /** Seconds to run; 0 for no limit. */
    double limit() {
        return seconds >= 0 ? seconds : script != null ? 0 : 3;
    }

    /** Reads the arguments; throws IllegalArgumentException naming the bad one. */
    static HostOptions parse(String[] args) {
        HostOptions o = new HostOptions();
        Map<String, Predicate<String>> values = Map.ofEntries(
                Map.entry("--server", o::server),
                Map.entry("--user-id", v -> done(() -> o.userId = Integer.parseInt(v))),
                Map.entry("--nick", v -> done(() -> o.nickName = v)),
                Map.entry("--table-id", v -> done(() -> o.tableId = Long.parseLong(v)) && o.tableId >= 0),
                Map.entry("--lang", v -> done(() -> o.language = LANGUAGES.getOrDefault(v, -1)) && o.language >= 0),
                Map.entry("--fee-levels", v -> done(() -> o.feeLevels = Path.of(v))),
                Map.entry("--avatars", v -> done(() -> o.avatars = Path.of(v))),
                Map.entry("--size", o::size),
                Map.entry("--density", v -> done(() -> o.density = Float.parseFloat(v)) && o.density > 0),
                Map.entry("--screenshots", v -> done(() -> o.screenshots = Path.of(v))),
                Map.entry("--script", v -> done(() -> o.script = Path.of(v))),
                Map.entry("--seconds", v -> done(() -> o.seconds = Double.parseDouble(v)) && o.seconds >= 0 && o.seconds <= 1e9),
                Map.entry("--resources", v -> done(() -> o.resources = Path.of(v))));
        for (int i = 0; i < args.length; ++i) {
            String option = args[i];
            switch (option) {
                case "--help", "-h" -> o.help = true;
                case "--club" -> o.club = true;
                case "--gl" -> o.gl = true;
                case "--no-voice" -> o.voice = false;
                default -> {
                    Predicate<String> value = values.get(option);
                    if (value == null) throw new IllegalArgumentException("unknown option " + option);
                    if (i + 1 >= args.length) throw new IllegalArgumentException(option + " needs a value");
                    String v = args[++i];
                    boolean ok;
                    try {
                        ok = value.test(v);
                    } catch (RuntimeException e) {  // a number that does not parse, a bad path
                        ok = false;
                    }
                    if (!ok) throw new IllegalArgumentException("bad value for " + option + ": " + v);
                }
            }
        }
        return o;
    }

    private static boolean done(Runnable set) {
        set.run();
        return true;
    }

    // "HOST:PORT", the host possibly an IPv6 address in brackets.
    private boolean server(String v) {
        int colon = v.lastIndexOf(':');
        if (colon <= 0) return false;
        int port = Integer.parseInt(v.substring(colon + 1));
        if (port < 1 || port > 65535) return false;
        String name = v.substring(0, colon);
        if (name.length() > 2 && name.startsWith("[") && name.endsWith("]")) name = name.substring(1, name.length() - 1);
        serverHost = name;
        serverPort = port;
        return true;
    }

    private boolean size(String v) {
        int x = v.indexOf('x');
        if (x < 0) return false;
        width = Integer.parseInt(v.substring(0, x));
        height = Integer.parseInt(v.substring(x + 1));
        return width > 0 && height > 0;
    }
}
