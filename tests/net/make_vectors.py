#!/usr/bin/env python3
"""Writes the packet vectors in vectors/ by a path independent of the library: plaintext packed
with struct, Python's zlib at level 9, TEA written out below, and the openssl command line for
3DES-EDE-CBC. Each vector is NAME.plain (command record and body) and NAME.packet (the packet).

usage: make_vectors.py [SETTINGS]   (default: res/cipher.plist of the repository)
"""
import os
import plistlib
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SETTINGS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "res", "cipher.plist")


def tea_decipher(v0, v1, k):
    delta, mask = 0x9E3779B9, 0xFFFFFFFF
    total = (delta * 32) & mask
    for _ in range(32):
        v1 = (v1 - ((((v0 << 4) & mask) + k[2]) ^ ((v0 + total) & mask) ^ ((v0 >> 5) + k[3]))) & mask
        v0 = (v0 - ((((v1 << 4) & mask) + k[0]) ^ ((v1 + total) & mask) ^ ((v1 >> 5) + k[1]))) & mask
        total = (total - delta) & mask
    return v0, v1


def words(text):
    return [int(text[i:i + 8], 16) for i in range(0, len(text), 8)]


with open(SETTINGS, "rb") as f:
    settings = plistlib.load(f)
tea_key = words(settings["TeaKey"])
des_key = b"".join(struct.pack("<II", *tea_decipher(*words(settings["DesKeyBlock%d" % i]), tea_key))
                   for i in (1, 2, 3))
iv = settings["IV"]


def packet(plain, sequence=0, damage=lambda compressed: compressed):
    compressed = damage(zlib.compress(plain, 9))
    pad = -len(compressed) % 8
    cipher = subprocess.run(["openssl", "enc", "-des-ede3-cbc", "-nopad", "-K", des_key.hex(), "-iv", iv],
                            input=compressed + b"\0" * pad, capture_output=True, check=True).stdout
    head = struct.pack("<3xBII I16x", pad, sequence, 0, len(cipher))
    return head + cipher


def text(s, width):
    raw = s.encode("utf-8")
    assert len(raw) <= width
    return raw + b"\0" * (width - len(raw))


def player(user_id, url, nick, sex, extra, wealth, chips, seat, delays, status, games, hands, in_pot, win,
           min_buy, max_buy):
    return struct.pack("<I32s32sBB2xIIB3x4xIIIIffII", user_id, text(url, 32), text(nick, 32), sex, extra, wealth,
                       chips, seat, delays, status, games, hands, in_pot, win, min_buy, max_buy)


def operate(user_id, round_bet, chips, operation):
    return struct.pack("<IIIIB3x", 0, user_id, round_bet, chips, operation)


def action(next_user, think, flags, call, min_raise, max_raise, last):
    # flags: noDelay .. allIn, eleven bytes from offset 12
    return struct.pack("<III11Bx III", 0, next_user, think, *flags, call, min_raise, max_raise) + last


def pot(total, carried=(0,) * 9, carried_byte=0):
    return struct.pack("<I9IB3x", total, *carried, carried_byte)


def cmd(kind, body):
    return struct.pack("<II", kind, 0) + body


ALICE = player(1001, "http://h/1.png", "alice", 0, 7, 50000, 1500, 3, 1, 4, 12, 340, 0.25, 0.5, 400, 4000)
BOB = player(1002, "http://h/2.png", "bob", 1, 0, 9000, 1000, 7, 0, 4, 3, 41, 0.75, 0.125, 0, 0)
EMPTY_PLAYER = b"\0" * 120

room = (struct.pack("<III32sIIIIIIffBBBxi", 4242, 5, 918273, text("Friday Table", 32), 10, 20, 7200, 3600, 400,
                    4000, 1.5, 4.0, 1, 1, 1, 2) + ALICE + BOB + EMPTY_PLAYER * 7 + ALICE)
hand = (pot(60) + bytes([0x11, 0x2A, 0x3D, 0, 0, 0x21, 0x31, 3, 7, 3, 0, 0]) + struct.pack("<i", 2) +
        operate(1001, 10, 1490, 2) + operate(1002, 20, 980, 3) + b"\0" * 20 * 7 +
        action(1001, 15, (0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0), 0, 20, 1490, operate(1002, 20, 980, 3)))
assert len(room) == 1284 and len(hand) == 296

check_reply = pot(80, range(1, 10), 9) + action(1002, 15, (0, 1, 0, 0, 0, 1, 1, 1, 0, 1, 2), 20, 40, 980,
                                                operate(1001, 20, 1480, 1))
items = [struct.pack("<IIIIII2Bxx", 0, 1001, 0, 1560, 120, 60, 0x21, 0x31),
         struct.pack("<IIIIII2Bxx", 0, 1002, 0, 940, 0, 60, 0x1C, 0x4B)]
game_end = (pot(120) + struct.pack("<Ib3x", 0, 2) + b"".join(items) + b"\0" * 28 * 7 +
            struct.pack("<b5B2x", 2, 0x15, 0x26, 0, 0, 0))
ranks = [struct.pack("<IIB27sIIi", 0, 1001, 3, text("alice", 27), 0, 1500, 60),
         struct.pack("<IIB27sIIi", 0, 1002, 100, text("abcdefghijklmnopqrstuvwxyz0", 27), 0, 1000, -60)]
watchers = [struct.pack("<II30s30s", 0, 2001, text("http://h/w1.png", 30), text("carol", 30)),
            struct.pack("<II30s30s", 0, 2002, text("", 30), text("\u0e2a\u0e21\u0e0a\u0e32\u0e22", 30)),
            struct.pack("<II30s30s", 0, 2003, text("http://h/w3.png", 30), text("erin", 30))]
live = (struct.pack("<b3x", 2) + b"".join(ranks) + b"\0" * 48 * 78 + struct.pack("<b3x", 3) + b"".join(watchers) +
        b"\0" * 68 * 77)
assert len(check_reply) == 100 and len(game_end) == 312 and len(live) == 9288

VECTORS = {
    # client requests
    "enter_request": (cmd(1, struct.pack("<I32xI", 1001, 4242)), 0),
    "check_request": (cmd(12, struct.pack("<IIIB3x", 1001, 4242, 0, 3)), 0),
    "sit_down_request": (cmd(4, struct.pack("<IIIB3x", 1001, 4242, 1500, 3)), 0),
    "bring_in_request": (cmd(27, struct.pack("<IIdd8x", 4242, 1001, 1.5, 4.0)), 0),
    # server replies
    "room_snapshot": (cmd(1, room + ALICE + hand), 7),
    "check_reply": (cmd(12, check_reply), 8),
    "game_end": (cmd(16, game_end), 9),
    "live_status": (cmd(22, live), 10),
}

for name, (plain, sequence) in VECTORS.items():
    with open(os.path.join(HERE, "vectors", name + ".plain"), "wb") as f:
        f.write(plain)
    with open(os.path.join(HERE, "vectors", name + ".packet"), "wb") as f:
        f.write(packet(plain, sequence))

def raw_deflate(plain):
    deflater = zlib.compressobj(9, zlib.DEFLATED, -15)
    return deflater.compress(plain) + deflater.flush()


# Damaged compressed data, each enciphered and framed soundly, as a reply (sequence 11) and as an
# entry request of user 7 to room 5. A short plaintext in a whole stream is sound.
DAMAGES = {
    "zeroed_checksum": lambda c: c[:-4] + b"\0\0\0\0",
    "cut_stream": lambda c: c[:-6],
    "bytes_after_stream": lambda c: c + b"\x01\x02\x03",
    "not_zlib": lambda c: raw_deflate(zlib.decompress(c)),
}
DAMAGED = {
    "reply": cmd(12, check_reply),
    "request": cmd(1, struct.pack("<I32xI", 7, 5)),
}
for fault, damage in DAMAGES.items():
    for kind, plain in DAMAGED.items():
        with open(os.path.join(HERE, "vectors", "damaged_%s_%s.packet" % (kind, fault)), "wb") as f:
            f.write(packet(plain, 11, damage))
with open(os.path.join(HERE, "vectors", "short_check_reply.packet"), "wb") as f:
    f.write(packet(cmd(12, pot(80)), 11))
