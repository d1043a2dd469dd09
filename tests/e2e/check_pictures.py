#!/usr/bin/env python3
"""The pictures tests/e2e/check_test.sh hands to scanfill --check, made from the program's own
with nothing but zlib and struct (png_runs.py reads it), and the check of the picture of what
differs that --diff writes.

    check_pictures.py make EXPECTED.png FOLDER
        writes into FOLDER: one_pixel.png (pixel 151 of row 51 red), shifted.png (everything one
        pixel to the right), small.png (640 x 480), grey.png (8-bit greyscale), rgba.png (the
        same pixels as RGBA, every one opaque) and cut.png (cut short after its header)
    check_pictures.py diff EXPECTED.png THEIRS.png DIFF.png
        ends with status 0 when DIFF.png is EXPECTED.png with each pixel THEIRS.png differs in
        blue where EXPECTED.png is red and black where it is white, else 1 and the first pixel
        that is not
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png_runs  # noqa: E402

RED, WHITE, BLUE, BLACK = b"\xff\x00\x00", b"\xff\xff\xff", b"\x00\x00\xff", b"\x00\x00\x00"


def rgb(path):
    """A picture as rows of (r, g, b) bytes, whatever its channels."""
    width, height, channels, rows = png_runs.pixels(path)
    return width, height, [[bytes(row[x * channels:x * channels + 3]) for x in range(width)]
                           for row in rows]


def write(path, width, height, rows, colour_type=2):
    """Writes rows of pixels (bytes of the colour type's channels) as a PNG, filter 0."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + b"".join(row) for row in rows)
    data = (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)
    return data


def make(expected, folder):
    width, height, rows = rgb(expected)
    one = [list(row) for row in rows]
    one[51][151] = RED
    write(os.path.join(folder, "one_pixel.png"), width, height, one)
    shifted = [[WHITE] + row[:-1] for row in rows]
    write(os.path.join(folder, "shifted.png"), width, height, shifted)
    write(os.path.join(folder, "small.png"), 640, 480, [[WHITE] * 640 for _ in range(480)])
    grey = [[b"\xff" if p == WHITE else b"\x00" for p in row] for row in rows]
    write(os.path.join(folder, "grey.png"), width, height, grey, colour_type=0)
    write(os.path.join(folder, "rgba.png"), width, height, [[p + b"\xff" for p in row] for row in rows],
          colour_type=6)
    whole = write(os.path.join(folder, "cut.png"), width, height, rows)
    with open(os.path.join(folder, "cut.png"), "wb") as f:
        f.write(whole[:60])


def diff(expected, theirs, picture):
    width, height, want = rgb(expected)
    their_width, their_height, got = rgb(theirs)
    diff_width, diff_height, marked = rgb(picture)
    if (diff_width, diff_height) != (width, height):
        return f"the picture of what differs is {diff_width} x {diff_height}"
    for y in range(height):
        for x in range(width):
            wanted = want[y][x]
            if got[y][x] != want[y][x]:
                wanted = BLUE if want[y][x] != WHITE else BLACK
            if marked[y][x] != wanted:
                return f"pixel {x}, {y} is {marked[y][x].hex()}, not {wanted.hex()}"
    return None


def main():
    if sys.argv[1] == "make":
        make(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "diff":
        problem = diff(sys.argv[2], sys.argv[3], sys.argv[4])
        if problem:
            print(f"check_pictures.py: {problem}", file=sys.stderr)
            sys.exit(1)


if __name__ == "__main__":
    main()
