#!/usr/bin/env python3
"""Works out the expected call log of one fill run for a data file, independently of the C++
code: a straight transcription of the rules that walks every row over every edge and keeps a
row's intersections in a set. Used to write the NAME.calls files beside NAME.txt; only for
files whose rows are few (it walks all of them) and whose numbers are plain.

    python3 tools/reference_fill.py tests/data/NAME.txt > tests/data/NAME.calls
"""
import math
import re
import sys

INT_MIN, INT_MAX = -2**31, 2**31 - 1
NUMBER = re.compile(rb"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")
SPACE = b" \t\n\v\f\r"


def read_edges(data):
    """Four numbers per record, then exactly one character of any kind."""
    edges, pos = [], 0
    while True:
        record = []
        for _ in range(4):
            while pos < len(data) and data[pos] in SPACE:
                pos += 1
            match = NUMBER.match(data, pos)
            if not match or data[match.end():match.end() + 1] in (b"e", b"E"):
                return edges
            value = float(match.group())
            if math.isinf(value):
                return edges
            record.append(value)
            pos = match.end()
        x1, y1, x2, y2 = record
        if y1 - y2 != 0.0:
            edges.append([x1, y1, x2, y2, (x1 - x2) / (y1 - y2)])
        if pos >= len(data):
            return edges
        pos += 1


def pixel(value):
    """Truncation toward zero, saturated at the int range."""
    if value >= 2.0**31:
        return INT_MAX
    if value <= -(2.0**31) - 1:
        return INT_MIN
    return int(value)


def fill(edges):
    calls = ["clear"]
    for e in edges:
        e[1] = e[1] - 1.0
        e[0] = ((e[4] * e[1]) - (e[4] * e[3])) + e[2]
    limit = 0.0
    for e in edges:
        if limit < e[1]:
            limit = e[1]
    y = 0
    while y <= limit and y <= INT_MAX:
        xs = set()
        for x1, y1, x2, y2, k in edges:
            if y2 <= y <= y1:
                x = ((k * y) - (k * y1)) + x1
                if not math.isnan(x):
                    xs.add(x)
        xs = sorted(xs)
        for i in range(0, len(xs) - 1, 2):
            calls.append(f"line {pixel(xs[i])} {y} {pixel(xs[i + 1])} {y}")
            calls.append("sleep 10")
        y += 1
    for x1, y1, x2, y2, _ in edges:
        if not any(math.isnan(v) for v in (x1, y1, x2, y2)):
            calls.append(f"line {pixel(x1)} {pixel(y1)} {pixel(x2)} {pixel(y2)}")
    return calls


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as f:
        print("\n".join(fill(read_edges(f.read()))))
