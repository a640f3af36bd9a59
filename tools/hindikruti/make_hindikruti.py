#!/usr/bin/env python3
"""Writes "hindikruti", the font in which the Hindi labels are stored.

    python3 make_hindikruti.py --source /usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf \
        --out build/release/content/fonts/hindikruti.ttf

The Hindi labels are kept in a legacy 8-bit encoding: each byte stands for one Devanagari glyph
(a letter, a vowel sign, a half form) and the bytes come in the order the glyphs are drawn, left
to right, so a vowel sign written before its consonant ("ि") comes before it. Such text reads
correctly only in a font whose character map puts those glyphs at those byte positions, with
no shaping at all. This tool builds that font from a free Devanagari font: it shapes each
label's Unicode word with HarfBuzz (through ctypes, from the Debian library), pairs the glyphs
it draws with the label's bytes, and writes a font whose character map sends each byte to a copy
of its glyph, moved where the shaper placed it, with the advance the shaper gave it. Drawn
byte by byte, the labels then look as the Unicode words do when shaped.

The source font is under the SIL Open Font License; its copyright and licence stay in the
name table, and the result has a name of its own, as that licence asks.
"""

import argparse
import ctypes
import ctypes.util
import os
import sys

from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4

FAMILY = "hindikruti"

# The labels as stored, and the words they stand for. The stored bytes are never changed.
LABELS = [
    (",Dljs", "\u090f\u0915\u094d\u0938\u0930\u0947"),                                 # एक्सरे
    ("vU; ,Dljs", "\u0905\u0928\u094d\u092f \u090f\u0915\u094d\u0938\u0930\u0947"),    # अन्य एक्सरे
    ("fNik,a", "\u091b\u093f\u092a\u093e\u090f\u0902"),                                # छिपाएं
    ("vU; fNik,a", "\u0905\u0928\u094d\u092f \u091b\u093f\u092a\u093e\u090f\u0902"),   # अन्य छिपाएं
]


class HarfBuzz:
    """The few calls of libharfbuzz needed to shape one line."""

    class GlyphInfo(ctypes.Structure):
        _fields_ = [("codepoint", ctypes.c_uint32), ("mask", ctypes.c_uint32), ("cluster", ctypes.c_uint32),
                    ("var1", ctypes.c_uint32), ("var2", ctypes.c_uint32)]

    class GlyphPosition(ctypes.Structure):
        _fields_ = [("x_advance", ctypes.c_int32), ("y_advance", ctypes.c_int32), ("x_offset", ctypes.c_int32),
                    ("y_offset", ctypes.c_int32), ("var", ctypes.c_uint32)]

    def __init__(self, font_path):
        name = ctypes.util.find_library("harfbuzz") or "libharfbuzz.so.0"
        hb = self.hb = ctypes.CDLL(name)
        hb.hb_blob_create_from_file.restype = ctypes.c_void_p
        hb.hb_blob_create_from_file.argtypes = [ctypes.c_char_p]
        hb.hb_face_create.restype = ctypes.c_void_p
        hb.hb_face_create.argtypes = [ctypes.c_void_p, ctypes.c_uint]
        hb.hb_font_create.restype = ctypes.c_void_p
        hb.hb_font_create.argtypes = [ctypes.c_void_p]
        hb.hb_buffer_create.restype = ctypes.c_void_p
        hb.hb_buffer_add_utf8.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int, ctypes.c_uint, ctypes.c_int]
        hb.hb_buffer_guess_segment_properties.argtypes = [ctypes.c_void_p]
        hb.hb_shape.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint]
        hb.hb_buffer_get_glyph_infos.restype = ctypes.POINTER(self.GlyphInfo)
        hb.hb_buffer_get_glyph_infos.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_uint)]
        hb.hb_buffer_get_glyph_positions.restype = ctypes.POINTER(self.GlyphPosition)
        hb.hb_buffer_get_glyph_positions.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_uint)]
        for f in ("hb_buffer_destroy", "hb_font_destroy", "hb_face_destroy", "hb_blob_destroy"):
            getattr(hb, f).argtypes = [ctypes.c_void_p]
        blob = hb.hb_blob_create_from_file(font_path.encode())
        self.face = hb.hb_face_create(blob, 0)
        hb.hb_blob_destroy(blob)
        self.font = hb.hb_font_create(self.face)  # scale: font units

    def shape(self, text):
        """(glyph id, x advance, x offset, y offset) of each glyph, in drawing order."""
        hb = self.hb
        data = text.encode("utf-8")
        buf = hb.hb_buffer_create()
        hb.hb_buffer_add_utf8(buf, data, len(data), 0, len(data))
        hb.hb_buffer_guess_segment_properties(buf)
        hb.hb_shape(self.font, buf, None, 0)
        n = ctypes.c_uint()
        infos = hb.hb_buffer_get_glyph_infos(buf, ctypes.byref(n))
        positions = hb.hb_buffer_get_glyph_positions(buf, ctypes.byref(n))
        out = [(infos[i].codepoint, positions[i].x_advance, positions[i].x_offset, positions[i].y_offset)
               for i in range(n.value)]
        hb.hb_buffer_destroy(buf)
        return out

    def close(self):
        self.hb.hb_font_destroy(self.font)
        self.hb.hb_face_destroy(self.face)


def byte_glyphs(source_path):
    """For each byte the labels use: the source glyph, its advance and where it is drawn."""
    hb = HarfBuzz(source_path)
    found = {}
    try:
        for stored, word in LABELS:
            glyphs = hb.shape(word)
            if len(glyphs) != len(stored):
                raise SystemExit("%s: %r shapes to %d glyphs, but %r has %d bytes" %
                                 (source_path, word, len(glyphs), stored, len(stored)))
            for byte, glyph in zip(stored, glyphs):
                if byte in found and found[byte] != glyph:
                    raise SystemExit("%s: byte %r stands for two different glyphs %r and %r" %
                                     (source_path, byte, found[byte], glyph))
                found[byte] = glyph
    finally:
        hb.close()
    return found


def build(source_path, out_path):
    src = TTFont(source_path)
    order = src.getGlyphOrder()
    src_glyphs = src.getGlyphSet()
    glyphs = byte_glyphs(source_path)

    # One glyph per byte, in byte order after .notdef: a copy of the source glyph moved by the
    # shaper's offset, with the shaper's advance.
    names = [".notdef"]
    outlines = {".notdef": src["glyf"][".notdef"]}
    metrics = {".notdef": src["hmtx"][".notdef"]}
    char_map = {}
    for byte in sorted(glyphs, key=ord):
        gid, advance, dx, dy = glyphs[byte]
        name = "legacy%02X" % ord(byte)
        rec = DecomposingRecordingPen(src_glyphs)
        src_glyphs[order[gid]].draw(rec)
        pen = TTGlyphPen(None)
        rec.replay(TransformPen(pen, (1, 0, 0, 1, dx, dy)))
        glyph = pen.glyph()
        glyph.recalcBounds(None)
        names.append(name)
        outlines[name] = glyph
        metrics[name] = (advance, getattr(glyph, "xMin", 0))
        char_map[ord(byte)] = name

    font = TTFont()
    for tag in ("head", "hhea", "maxp", "OS/2", "post", "name"):
        font[tag] = src[tag]
    font.setGlyphOrder(names)
    glyf = font["glyf"] = newTable("glyf")
    glyf.glyphOrder = names
    glyf.glyphs = outlines
    font["loca"] = newTable("loca")
    hmtx = font["hmtx"] = newTable("hmtx")
    hmtx.metrics = metrics
    cmap = font["cmap"] = newTable("cmap")
    cmap.tableVersion = 0
    tables = []
    for platform, encoding in ((0, 3), (3, 1)):
        t = cmap_format_4(4)
        t.platformID, t.platEncID, t.language = platform, encoding, 0
        t.cmap = dict(char_map)
        tables.append(t)
    cmap.tables = tables
    post = font["post"]
    post.formatType = 3.0  # no glyph names
    post.extraNames, post.mapping = [], {}
    font["maxp"].numGlyphs = len(names)
    os2 = font["OS/2"]
    os2.usFirstCharIndex, os2.usLastCharIndex = min(char_map), max(char_map)
    os2.ulCodePageRange1, os2.ulCodePageRange2 = 1, 0  # Latin 1: the byte positions
    os2.ulUnicodeRange1 = 1  # Basic Latin
    os2.ulUnicodeRange2 = os2.ulUnicodeRange3 = os2.ulUnicodeRange4 = 0

    # A name of its own: family, full name, PostScript name and the typographic family; the
    # copyright, licence and the source's other notes stay.
    name = font["name"]
    keep = {0, 7, 8, 9, 10, 11, 12, 13, 14}
    name.names = [n for n in name.names if n.nameID in keep]
    described = "Made by tools/hindikruti from %s: Devanagari glyphs at the byte positions of a " \
                "legacy 8-bit encoding." % os.path.basename(source_path)
    for nid, value in ((1, FAMILY), (2, "Regular"), (3, FAMILY + " Regular"), (4, FAMILY), (5, "Version 1.0"),
                       (6, FAMILY), (10, described)):
        name.setName(value, nid, 3, 1, 0x409)
        name.setName(value, nid, 1, 0, 0)

    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    tmp = out_path + ".tmp"
    font.save(tmp)
    os.replace(tmp, out_path)
    return len(char_map)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--source", required=True, help="a Devanagari TrueType font, e.g. Lohit Devanagari")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    if not os.path.exists(args.source):
        raise SystemExit("make_hindikruti: the source font %s is missing (install fonts-lohit-deva)" % args.source)
    n = build(args.source, args.out)
    print("%s: %d glyphs at legacy byte positions" % (args.out, n))


if __name__ == "__main__":
    sys.dont_write_bytecode = True
    main()
