package com.quorvant.poker.host;

import com.quorvant.poker.utils.FeeLevel;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/** Buy-in fee levels from a file: one "MIN MAX RATE" a line (MAX -1: no upper bound), # comments. */
final class FeeLevels {
    private FeeLevels() {}

    /** The levels in the file's order; IllegalArgumentException names a bad line. */
    static List<FeeLevel> read(Path file) throws IOException {
        List<FeeLevel> levels = new ArrayList<>();
        int number = 0;
        for (String line : Files.readAllLines(file)) {
            ++number;
            String text = line.replaceFirst("#.*", "").trim();
            if (text.isEmpty()) continue;
            String[] fields = text.split("\\s+");
            try {
                if (fields.length != 3) throw new NumberFormatException("expected MIN MAX RATE");
                long min = Long.parseLong(fields[0]);
                long max = Long.parseLong(fields[1]);
                float rate = Float.parseFloat(fields[2]);
                if (min < 0 || min > Integer.MAX_VALUE || (max != -1 && (max < min || max > Integer.MAX_VALUE))
                        || !(rate >= 0 && rate <= 1)) {
                    throw new NumberFormatException("out of range");
                }
                levels.add(new FeeLevel((int) min, (int) max, rate));
            } catch (NumberFormatException e) {
                throw new IllegalArgumentException(file + ": line " + number + ": " + e.getMessage());
            }
        }
        return levels;
    }
}
