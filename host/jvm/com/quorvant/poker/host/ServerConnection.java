package com.quorvant.poker.host;

import com.quorvant.poker.utils.JNIHelper;
import java.io.DataInputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.net.InetSocketAddress;
import java.net.Socket;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;

/**
 * The game server's TCP connection. Each connection has its own reader thread that cuts the
 * stream into whole packets and posts them, and the connection events, to the engine thread.
 * A connection lost without being asked for is opened again after two seconds.
 */
final class ServerConnection {
    /** Bytes of a packet head; the little-endian length word at offset 12 counts the bytes after it. */
    static final int HEAD_SIZE = 32;
    private static final int LENGTH_OFFSET = 12;
    /** Largest body accepted; a head announcing more ends the connection instead of allocating. */
    private static final int MAX_BODY = 1 << 20;
    private static final long RECONNECT_MILLIS = 2000;
    private static final int CONNECT_TIMEOUT_MILLIS = 5000;

    private final String host;
    private final int port;
    private final EngineThread engine;
    private final Runnable afterPacket;
    private Socket socket;       // guarded by this
    private int generation;      // guarded by this; a reader of an earlier connection sees another value
    private boolean wanted;      // guarded by this: the library asked for the connection

    ServerConnection(String host, int port, EngineThread engine, Runnable afterPacket) {
        this.host = host;
        this.port = port;
        this.engine = engine;
        this.afterPacket = afterPacket;
    }

    /** Opens the connection unless it is open or opening. */
    synchronized void connect() {
        wanted = true;
        if (socket == null) open();
    }

    /** Closes the connection; the library hears of it when one was open or opening. */
    synchronized void disconnect() {
        wanted = false;
        if (socket == null) return;
        closeQuietly(socket);
        socket = null;
        ++generation;
        engine.post(JNIHelper::onSocketDisconnect);
    }

    /** Writes one whole packet; dropped while not connected. Called on the engine thread. */
    void send(byte[] packet) {
        Socket s;
        synchronized (this) {
            s = socket;
        }
        if (s == null || !s.isConnected()) return;
        try {
            OutputStream out = s.getOutputStream();
            out.write(packet);
            out.flush();
        } catch (IOException e) {
            closeQuietly(s);  // the reader sees the end and reports it
        }
    }

    private void open() {
        final Socket s = new Socket();
        final int mine = ++generation;
        socket = s;
        Thread reader = new Thread(() -> run(s, mine), "server-connection-" + mine);
        reader.setDaemon(true);
        reader.start();
    }

    private synchronized boolean current(int mine) {
        return generation == mine;
    }

    private void run(Socket s, int mine) {
        try {
            s.connect(new InetSocketAddress(host, port), CONNECT_TIMEOUT_MILLIS);
            s.setTcpNoDelay(true);
            post(mine, JNIHelper::onSocketConnect);
            DataInputStream in = new DataInputStream(s.getInputStream());
            byte[] head = new byte[HEAD_SIZE];
            while (true) {
                in.readFully(head);
                int length = ByteBuffer.wrap(head).order(ByteOrder.LITTLE_ENDIAN).getInt(LENGTH_OFFSET);
                if (length < 0 || length > MAX_BODY) throw new IOException("packet head announces " + length + " bytes");
                byte[] packet = new byte[HEAD_SIZE + length];
                System.arraycopy(head, 0, packet, 0, HEAD_SIZE);
                in.readFully(packet, HEAD_SIZE, length);
                post(mine, () -> {
                    JNIHelper.processMessagePacket(packet);
                    afterPacket.run();
                });
            }
        } catch (IOException e) {
            lost(s, mine, e);
        }
    }

    // The connection (or the attempt) ended without being asked to: tell the library, and open
    // it again after a while unless the library has given it up meanwhile.
    private void lost(Socket s, int mine, IOException why) {
        closeQuietly(s);
        synchronized (this) {
            if (generation != mine) return;
            socket = null;
            ++generation;
        }
        System.err.println("host: connection to " + host + ":" + port + " lost: " + why.getMessage());
        engine.post(JNIHelper::onSocketDisconnect);
        engine.postAfter(RECONNECT_MILLIS, () -> {
            synchronized (this) {
                if (wanted && socket == null) open();
            }
        });
    }

    // Runs `task` on the engine thread if this connection is still the current one then.
    private void post(int mine, Runnable task) {
        engine.post(() -> {
            if (current(mine)) task.run();
        });
    }

    private static void closeQuietly(Socket s) {
        try {
            s.close();
        } catch (IOException ignored) {
            // closing is all that was wanted
        }
    }
}
