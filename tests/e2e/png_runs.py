#!/usr/bin/env python3
"""Reads a PNG file with nothing but zlib and struct, independently of the encoder that wrote it,
and prints what it shows: a first line "WIDTH HEIGHT", then one line "ROW X0 X1 COLOUR" per run
of pixels of one colour other than white, as "xprobe runs" prints a screen (COLOUR as six
lower-case hexadecimal digits). Only what a picture of the program may be is accepted: 8 bits
per channel, RGB or RGB with alpha (every pixel opaque), not interlaced; anything else, or a
chunk whose CRC does not match, or bytes after the end, ends with status 1 and the reason.

    png_runs.py PICTURE.png
"""
import struct
import sys
import zlib


def fail(reason):
    print(f"png_runs.py: {reason}", file=sys.stderr)
    sys.exit(1)


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("not a PNG file")
    pos = 8
    while pos < len(data):
        if pos + 12 > len(data):
            fail("a chunk is cut short")
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) != crc:
            fail(f"the CRC of chunk {kind!r} does not match")
        yield kind, body
        pos += 12 + length
        if kind == b"IEND" and pos < len(data):
            fail(f"{len(data) - pos} bytes after IEND")


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def pixels(path):
    with open(path, "rb") as f:
        data = f.read()
    header, idat, ended = None, b"", False
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            ended = True
    if header is None or not ended:
        fail("no IHDR or no IEND")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        fail(f"bit depth {depth}, colour type {colour}, interlace {interlace}: not 8-bit RGB(A)")
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    if len(raw) != height * (stride + 1):
        fail(f"{len(raw)} bytes of image data, not {height * (stride + 1)}")
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            upper_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + paeth(left, up, upper_left)) & 0xFF
            elif kind != 0:
                fail(f"row {y} has filter type {kind}")
        rows.append(line)
        previous = line
    if channels == 4 and any(row[i] != 255 for row in rows for i in range(3, stride, 4)):
        fail("a pixel is not opaque")
    return width, height, channels, rows


def main():
    width, height, channels, rows = pixels(sys.argv[1])
    print(width, height)
    for y, row in enumerate(rows):
        x = 0
        while x < width:
            colour = row[x * channels:x * channels + 3].hex()
            end = x
            while end + 1 < width and row[(end + 1) * channels:(end + 1) * channels + 3].hex() == colour:
                end += 1
            if colour != "ffffff":
                print(y, x, end, colour)
            x = end + 1


if __name__ == "__main__":
    main()
