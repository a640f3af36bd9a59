#!/usr/bin/env python3
"""Cuts one face of a CJK font collection down to the characters that the given text files use,
so that the web page can carry it: Noto Sans CJK SC is some 20 MB, the characters of the
content's Chinese labels a few kilobytes.

    subset_cjk_font.py --source NotoSansCJK-Regular.ttc --face "Noto Sans CJK SC" \
                       --out fonts/NotoSansCJKsc-Subset.otf content/**/*.json
"""
import argparse
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection


def face_of(collection, family):
    for font in collection.fonts:
        names = {r.toUnicode() for r in font["name"].names if r.nameID in (1, 16)}
        if family in names:
            return font
    raise SystemExit(f"subset_cjk_font: no face named {family!r}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True)
    ap.add_argument("--face", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("texts", nargs="*")
    args = ap.parse_args()

    # Every character outside ASCII that the texts hold, plus ASCII itself.
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for path in args.texts:
        with open(path, encoding="utf-8") as f:
            chars.update(ch for ch in f.read() if ord(ch) >= 0x80)

    font = face_of(TTCollection(args.source), args.face)
    options = subset.Options()
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.layout_features = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    font.save(args.out)
    print(f"subset_cjk_font: {len(chars)} characters into {args.out}", file=sys.stderr)


if __name__ == "__main__":
    main()
