package com.quorvant.poker.host;

import com.quorvant.poker.engine.EngineSurface;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;

/** Frames written as table-00001.png, ...: the first, the one after server events, one a second. */
final class Screenshots {
    private final Path folder;
    private boolean eventArrived;
    private double sinceLast;
    private int written;
    private boolean ok = true;

    Screenshots(Path folder) {
        this.folder = folder;
    }

    /** Makes the folder; false (and a message) when it cannot. */
    boolean open() {
        try {
            Files.createDirectories(folder);
            return true;
        } catch (IOException e) {
            System.err.println("host: cannot make " + folder + ": " + e.getMessage());
            return false;
        }
    }

    /** A server packet reached the library: the next frame is written. */
    void eventArrived() {
        eventArrived = true;
    }

    /** A frame of `seconds` has been drawn. */
    void frameDrawn(double seconds) {
        sinceLast += seconds;
        if (written > 0 && !eventArrived && sinceLast < 1) return;
        eventArrived = false;
        sinceLast = 0;
        write(folder.resolve(String.format("table-%05d.png", written + 1)));
    }

    /** Writes the current frame to `file`; false when there is none or it cannot be written. */
    boolean write(Path file) {
        byte[] png = EngineSurface.framePng();
        try {
            if (png == null) throw new IOException("no frame yet");
            Files.write(file, png);
            ++written;
            return true;
        } catch (IOException e) {
            System.err.println("host: cannot write " + file + ": " + e.getMessage());
            ok = false;
            return false;
        }
    }

    int written() { return written; }

    boolean ok() { return ok; }
}
