#!/usr/bin/env python3
"""Cuts the game's font down to the characters it can show, for the web download.

Keeps the Latin scripts (so any typed European name renders), common punctuation and
symbols, and every character that appears in the game's own texts (the sources under
src/ and the data files under assets/). The .notdef glyph keeps its outline: a character
the font lacks draws as a visible box instead of nothing.

  web-font-subset.py --font DejaVuSans.ttf --out DejaVuSans-web.ttf --scan src --scan assets

Uses Debian's fonttools (pyftsubset). Prints the glyph count and size of the result.
"""
import argparse
import os
import subprocess
import sys

# Ranges every build keeps, as (first, last) code points.
LATIN_RANGES = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x00FF),  # Latin-1 Supplement
    (0x0100, 0x017F),  # Latin Extended-A
    (0x0180, 0x024F),  # Latin Extended-B
    (0x1E00, 0x1EFF),  # Latin Extended Additional (Vietnamese, Welsh, ...)
    (0x2010, 0x2027),  # dashes, quotes, bullets, ellipsis
    (0x2030, 0x203A),  # per mille, primes, angle quotes
    (0x20AC, 0x20AC),  # euro sign
    (0x2122, 0x2122),  # trade mark
    (0x2190, 0x2193),  # arrows
    (0x25A0, 0x25CF),  # squares and circles for simple markers
    (0x2605, 0x2606),  # stars
    (0xFFFD, 0xFFFD),  # replacement character
]

TEXT_SUFFIXES = {".cpp", ".h", ".json", ".txt", ".vms"}


def scanned_characters(folders):
    """Every non-ASCII character in the game's sources and data files."""
    found = set()
    for folder in folders:
        for root, _dirs, files in os.walk(folder):
            for name in files:
                if os.path.splitext(name)[1] not in TEXT_SUFFIXES:
                    continue
                try:
                    with open(os.path.join(root, name), encoding="utf-8") as f:
                        text = f.read()
                except (UnicodeDecodeError, OSError):
                    continue
                found.update(ord(c) for c in text if ord(c) > 0x7F)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", required=True, help="the full font file")
    parser.add_argument("--out", required=True, help="where the subset goes")
    parser.add_argument("--scan", action="append", default=[], help="folder of game texts to scan")
    parser.add_argument("--pyftsubset", default="pyftsubset", help="the pyftsubset program")
    args = parser.parse_args()

    codes = set()
    for first, last in LATIN_RANGES:
        codes.update(range(first, last + 1))
    codes.update(scanned_characters(args.scan))
    unicodes = ",".join("U+%04X" % c for c in sorted(codes))

    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    command = [
        args.pyftsubset, args.font,
        "--unicodes=" + unicodes,
        "--output-file=" + args.out,
        "--notdef-outline",       # the box drawn for a missing character
        "--no-hinting",           # stb_truetype rasterises without hints
        "--layout-features=kern", # pair kerning, which stb_truetype reads from GPOS
        "--name-IDs=0,1,2,4,6",  # keep the copyright and font names
        "--drop-tables+=DSIG,MATH",
        "--recalc-bounds",
    ]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.stderr.write(result.stderr)
        sys.stderr.write("web-font-subset: pyftsubset failed\n")
        return 1
    print("web-font-subset: %s: %d characters, %d bytes (from %d)"
          % (args.out, len(codes), os.path.getsize(args.out), os.path.getsize(args.font)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
