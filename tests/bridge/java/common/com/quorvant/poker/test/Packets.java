package com.quorvant.poker.test;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.zip.Deflater;
import javax.crypto.Cipher;
import javax.crypto.spec.IvParameterSpec;
import javax.crypto.spec.SecretKeySpec;

/**
 * Builds packets the way the server and the client frame them, with the JDK's own zlib and
 * DESede, so the library's bytes are checked against an encoder that is not its own.
 */
final class Packets {
    private final byte[] key = new byte[24];
    private final byte[] iv;

    /** Reads the cipher settings file named by POKERTABLE_CIPHER_SETTINGS. */
    Packets() throws Exception {
        String text = Files.readString(Path.of(System.getenv("POKERTABLE_CIPHER_SETTINGS")));
        Map<String, String> values = new HashMap<>();
        Matcher m = Pattern.compile("<key>(\\w+)</key>\\s*<string>\\s*([0-9A-Fa-f]+)\\s*</string>").matcher(text);
        while (m.find()) values.put(m.group(1), m.group(2));
        int[] tea = words(values.get("TeaKey"));
        for (int i = 0; i < 3; ++i) {
            int[] block = words(values.get("DesKeyBlock" + (i + 1)));
            teaDecipher(block, tea);
            ByteBuffer.wrap(key, i * 8, 8).order(ByteOrder.LITTLE_ENDIAN).putInt(block[0]).putInt(block[1]);
        }
        iv = hexBytes(values.get("IV"));
    }

    /** One packet: the 32-byte head, then the enciphered, deflated plaintext. */
    byte[] packet(byte[] plain, int sequence) throws Exception {
        Deflater deflater = new Deflater(9);
        deflater.setInput(plain);
        deflater.finish();
        byte[] out = new byte[plain.length + 128];
        int compressed = deflater.deflate(out);
        deflater.end();
        int padded = (compressed + 7) / 8 * 8;
        Cipher cipher = Cipher.getInstance("DESede/CBC/NoPadding");
        cipher.init(Cipher.ENCRYPT_MODE, new SecretKeySpec(key, "DESede"), new IvParameterSpec(iv));
        byte[] body = cipher.doFinal(out, 0, padded);
        ByteBuffer packet = ByteBuffer.allocate(32 + body.length).order(ByteOrder.LITTLE_ENDIAN);
        packet.put(3, (byte) (padded - compressed)).putInt(4, sequence).putInt(12, body.length);
        packet.put(32, body);
        return packet.array();
    }

    /** Plaintext of a message: the command record {type, 0}, then `bodyLength` zero bytes to fill in. */
    static ByteBuffer plain(int type, int bodyLength) {
        ByteBuffer plain = ByteBuffer.allocate(8 + bodyLength).order(ByteOrder.LITTLE_ENDIAN);
        plain.putInt(0, type);
        return plain;
    }

    private static void teaDecipher(int[] v, int[] k) {
        int v0 = v[0], v1 = v[1], sum = 0xC6EF3720;
        for (int i = 0; i < 32; ++i) {
            v1 -= ((v0 << 4) + k[2]) ^ (v0 + sum) ^ ((v0 >>> 5) + k[3]);
            v0 -= ((v1 << 4) + k[0]) ^ (v1 + sum) ^ ((v1 >>> 5) + k[1]);
            sum -= 0x9E3779B9;
        }
        v[0] = v0;
        v[1] = v1;
    }

    private static int[] words(String hex) {
        int[] out = new int[hex.length() / 8];
        for (int i = 0; i < out.length; ++i) out[i] = (int) Long.parseLong(hex.substring(i * 8, i * 8 + 8), 16);
        return out;
    }

    private static byte[] hexBytes(String hex) {
        byte[] out = new byte[hex.length() / 2];
        for (int i = 0; i < out.length; ++i) out[i] = (byte) Integer.parseInt(hex.substring(i * 2, i * 2 + 2), 16);
        return out;
    }
}
