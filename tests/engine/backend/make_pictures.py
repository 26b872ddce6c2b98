#!/usr/bin/env python3
"""Writes the pictures in pictures/ by a path independent of the engine: PNG files packed here
with struct and Python's zlib (every colour type and depth, Adam7, tRNS), each beside NAME.rgba,
the 8-bit RGBA pixels it must decode to (sixteen-bit samples keep their high byte), and huge.png,
larger than the engine takes; JPEG files
by netpbm's pnmtojpeg from NAME.ppm / NAME.pgm sources kept beside them.

usage: make_pictures.py   (needs python3 and, for the JPEG files, netpbm)
"""
import os
import struct
import subprocess
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures")
WIDTH, HEIGHT = 13, 7  # odd sizes: every Adam7 pass and a part-filled last byte of packed rows

GRAY, RGB, PALETTE, GRAY_ALPHA, RGBA = 0, 2, 3, 4, 6
CHANNELS = {GRAY: 1, RGB: 3, PALETTE: 1, GRAY_ALPHA: 2, RGBA: 4}
PALETTE_COLOURS = [(255, 0, 0), (0, 128, 255), (250, 250, 10), (0, 0, 0), (90, 200, 90)]
# Alpha of the first palette entries; those past the table are opaque.
PALETTE_ALPHA = [0, 128, 255]


def sample(x, y, channel, depth):
    """A sample that differs in every pixel and channel and uses the whole range."""
    top = (1 << depth) - 1
    return (x * 7919 + y * 104729 + channel * 15485863 + x * y * 31) % (top + 1)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def pack_row(samples, depth):
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if depth == 8:
        return bytes(samples)
    out, bits, used = bytearray(), 0, 0
    for s in samples:
        bits = (bits << depth) | s
        used += depth
        if used == 8:
            out.append(bits)
            bits, used = 0, 0
    if used:
        out.append(bits << (8 - used))
    return bytes(out)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def filtered(rows, step):
    """Each row behind a filter byte, the five filters taking turns."""
    out, previous = bytearray(), bytes(len(rows[0])) if rows else b""
    for index, row in enumerate(rows):
        kind = index % 5
        line = bytearray()
        for i, value in enumerate(row):
            a = row[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            predictor = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
            line.append((value - predictor) & 0xFF)
        out += bytes([kind]) + line
        previous = row
    return bytes(out)


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def png(name, kind, depth, interlaced=False, trns=None):
    channels = CHANNELS[kind]
    colours = PALETTE_COLOURS[:1 << depth]
    step = max(1, channels * depth // 8)
    pixel = {}
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if kind == PALETTE:
                pixel[x, y] = [sample(x, y, 0, depth) % len(colours)]
            else:
                pixel[x, y] = [sample(x, y, c, depth) for c in range(channels)]
    if trns is not None and kind in (GRAY, RGB):
        # Some pixels take the transparent colour exactly.
        for y in range(HEIGHT):
            for x in range(0, WIDTH, 3):
                pixel[x, y] = list(trns)

    def rows_of(xs, ys):
        return [pack_row([s for x in xs for s in pixel[x, y]], depth) for y in ys]

    if interlaced:
        data = b""
        for x0, y0, dx, dy in ADAM7:
            xs, ys = range(x0, WIDTH, dx), range(y0, HEIGHT, dy)
            if len(xs) and len(ys):
                data += filtered(rows_of(xs, ys), step)
    else:
        data = filtered(rows_of(range(WIDTH), range(HEIGHT)), step)
    head = struct.pack(">IIBBBBB", WIDTH, HEIGHT, depth, kind, 0, 0, 1 if interlaced else 0)
    body = chunk(b"IHDR", head)
    if kind == PALETTE:
        body += chunk(b"PLTE", b"".join(bytes(c) for c in colours))
        if trns is not None:
            body += chunk(b"tRNS", bytes(PALETTE_ALPHA))
    elif trns is not None:
        body += chunk(b"tRNS", b"".join(struct.pack(">H", s) for s in trns))
    body += chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name + ".png"), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + body)

    def eight(s):
        if depth == 16:
            return s >> 8
        return s * 255 // ((1 << depth) - 1)

    expected = bytearray()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            p = pixel[x, y]
            if kind == PALETTE:
                r, g, b = colours[p[0]]
                alpha = PALETTE_ALPHA[p[0]] if trns is not None and p[0] < len(PALETTE_ALPHA) else 255
                expected += bytes([r, g, b, alpha])
                continue
            colour = [eight(s) for s in p]
            if kind in (GRAY, GRAY_ALPHA):
                colour = [colour[0]] * 3 + colour[1:]
            if kind in (GRAY, RGB):
                colour.append(0 if trns is not None and p == list(trns) else 255)
            expected += bytes(colour)
    with open(os.path.join(HERE, name + ".rgba"), "wb") as f:
        f.write(bytes(expected))


def jpeg_sources():
    """A smooth colour and grey picture, which JPEG keeps within a few steps."""
    width, height = 40, 24
    colour = bytearray()
    grey = bytearray()
    for y in range(height):
        for x in range(width):
            colour += bytes([x * 6, y * 10, 255 - x * 3])
            grey.append((x * 4 + y * 3) % 256)
    with open(os.path.join(HERE, "photo.ppm"), "wb") as f:
        f.write(b"P6 %d %d 255\n" % (width, height) + bytes(colour))
    with open(os.path.join(HERE, "photo_grey.pgm"), "wb") as f:
        f.write(b"P5 %d %d 255\n" % (width, height) + bytes(grey))
    for source, name, options in [("photo.ppm", "baseline", []), ("photo.ppm", "progressive", ["-progressive"]),
                                  ("photo_grey.pgm", "grey", [])]:
        with open(os.path.join(HERE, source), "rb") as f, open(os.path.join(HERE, name + ".jpg"), "wb") as out:
            subprocess.run(["pnmtojpeg", "-quality", "95"] + options, stdin=f, stdout=out, check=True)


def huge():
    """A whole 9000 x 9000 one-bit grey picture of a few kilobytes: more pixels than the engine takes."""
    side = 9000
    row = b"\0" + bytes((side + 7) // 8)
    head = struct.pack(">IIBBBBB", side, side, 1, GRAY, 0, 0, 0)
    body = chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(row * side, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, "huge.png"), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + body)


os.makedirs(HERE, exist_ok=True)
for depth in (1, 2, 4, 8, 16):
    png("gray%d" % depth, GRAY, depth)
png("gray8_trns", GRAY, 8, trns=(77,))
png("gray16_trns", GRAY, 16, trns=(40000,))
png("gray_alpha8", GRAY_ALPHA, 8)
png("gray_alpha16", GRAY_ALPHA, 16)
png("rgb8", RGB, 8)
png("rgb8_trns", RGB, 8, trns=(10, 20, 30))
png("rgb16", RGB, 16)
png("rgba8", RGBA, 8)
png("rgba16", RGBA, 16)
for depth in (1, 2, 4, 8):
    png("palette%d" % depth, PALETTE, depth)
png("palette4_trns", PALETTE, 4, trns=())
png("rgba8_adam7", RGBA, 8, interlaced=True)
png("palette2_adam7", PALETTE, 2, interlaced=True, trns=())
png("gray16_adam7", GRAY, 16, interlaced=True)
huge()
jpeg_sources()
