package com.quorvant.poker.host;

import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;

/** Head pictures from files: the URL itself when it names a file, else one in the avatars folder. */
final class HeadImages {
    private HeadImages() {}

    /** The picture for `userId` at `url`, or null when there is none. */
    static Path find(String url, Path avatars, int userId) {
        Path direct = file(url == null || url.isEmpty() ? null : url.replaceFirst("^file://", ""));
        if (direct != null || avatars == null) return direct;
        String name = url == null ? "" : url.substring(url.lastIndexOf('/') + 1);
        for (String candidate : new String[] {name, Integer.toUnsignedString(userId) + ".png",
                                              Integer.toUnsignedString(userId) + ".jpg"}) {
            Path inFolder = candidate.isEmpty() ? null : file(avatars.resolve(candidate).toString());
            if (inFolder != null) return inFolder;
        }
        return null;
    }

    private static Path file(String name) {
        if (name == null) return null;
        try {
            Path path = Path.of(name);
            return Files.isRegularFile(path) ? path : null;
        } catch (InvalidPathException e) {
            return null;
        }
    }
}
