"""Pictures of the digestive cross-section target: for each of its five cross-sections a disc
cut open to show that section's layers in their palette colours, and one of the whole
digestive system (a plain disc), drawn with the standard library into content/textures/."""

import math
import os
import struct
import zlib

SIZE = 64
SECTIONS = ["Colon", "Liver Cut", "Pencrease", "Stomach cut", "Villi"]
FILES = ["section_colon", "section_liver", "section_pancreas", "section_stomach", "section_villi", "section_digestive"]
WHOLE_COLOUR = (0.86, 0.58, 0.5)


def write_rgba(path, size, pixel):
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            raw += bytes(max(0, min(255, int(round(c * 255)))) for c in pixel(x + 0.5, y + 0.5))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def disc(colours, cut):
    """Rings of the colours from the rim inwards; `cut` takes a quarter away."""
    r_out = SIZE / 2 - 3

    def pixel(x, y):
        dx, dy = x - SIZE / 2, SIZE / 2 - y
        r = math.hypot(dx, dy)
        cover = max(0.0, min(1.0, r_out - r + 0.5))
        if cut and dx > 0 and dy > 0:
            cover *= max(0.0, min(1.0, (min(dx, dy) - 1.5) * -1 + 0.5))
        if cover <= 0:
            return (0, 0, 0, 0)
        k = min(len(colours) - 1, int((1 - r / r_out) * len(colours)))
        return tuple(colours[k]) + (cover,)
    return pixel


def write(views, content_dir):
    """The six pictures; their sprite names, in the target's order."""
    folder = os.path.join(content_dir, "textures")
    os.makedirs(folder, exist_ok=True)
    names = []
    for i, name in enumerate(FILES):
        if i < len(SECTIONS):
            colours = [p["colour"] for p in views.of_view(SECTIONS[i])][:5][::-1]
            pixel = disc(colours or [WHOLE_COLOUR], True)
        else:
            pixel = disc([WHOLE_COLOUR], False)
        write_rgba(os.path.join(folder, name + ".png"), SIZE, pixel)
        names.append("textures/" + name)
    return names
