"""The interface pictures of the body scene, drawn as white shapes on transparent ground.

Every picture is white with coverage in its alpha channel, so the scene tints it with the
colour of its Image: one rounded panel serves dark panels, buttons and cyan highlights alike.
Edges are anti-aliased from signed distances (panels) or by supersampling (icons). Only the
Python standard library is used, so the pictures can be redrawn anywhere.
"""

import math
import struct
import zlib


def write_png(path, width, height, alpha):
    """Writes a white RGBA picture whose alpha is `alpha[y][x]` in 0..1, rows from the top."""
    raw = bytearray()
    for row in alpha:
        raw.append(0)  # filter: none
        for a in row:
            raw += bytes((255, 255, 255, max(0, min(255, int(round(a * 255))))))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def rounded_rect(width, height, radius):
    """Coverage of a rectangle with rounded corners filling the picture."""
    rows = []
    for y in range(height):
        row = []
        py = y + 0.5
        for x in range(width):
            px = x + 0.5
            # Distance outside the rounded rectangle (negative inside).
            qx = abs(px - width / 2) - (width / 2 - radius)
            qy = abs(py - height / 2) - (height / 2 - radius)
            outside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
            row.append(min(1.0, max(0.0, 0.5 - outside)))
        rows.append(row)
    return rows


def supersampled(size, inside, samples=4):
    """Coverage of the shape `inside(u, v)` (u, v in 0..1, v down) by samples x samples per pixel."""
    rows = []
    n = samples * samples
    for y in range(size):
        row = []
        for x in range(size):
            hits = 0
            for sy in range(samples):
                for sx in range(samples):
                    u = (x + (sx + 0.5) / samples) / size
                    v = (y + (sy + 0.5) / samples) / size
                    if inside(u, v):
                        hits += 1
            row.append(hits / n)
        rows.append(row)
    return rows


def _in_polygon(u, v, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > v) != (yj > v) and u < (xj - xi) * (v - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def _in_segment(u, v, a, b, half_width):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(u - (ax + t * dx), v - (ay + t * dy)) <= half_width


def icon_home(u, v):
    # A house: a roof drawn as a thick chevron, walls with a door cut out.
    roof = _in_segment(u, v, (0.12, 0.50), (0.50, 0.15), 0.065) or _in_segment(u, v, (0.50, 0.15), (0.88, 0.50), 0.065)
    walls = 0.24 <= u <= 0.76 and 0.46 <= v <= 0.86 and _in_polygon(u, v, [(0.24, 0.46), (0.5, 0.24), (0.76, 0.46), (0.76, 0.9), (0.24, 0.9)])
    door = 0.42 <= u <= 0.58 and 0.62 <= v <= 0.9
    return roof or (walls and not door)


def icon_layers(u, v):
    # Three stacked sheets seen at a slant, as outlines.
    def sheet(cy):
        pts = [(0.5, cy - 0.16), (0.9, cy), (0.5, cy + 0.16), (0.1, cy)]
        return any(_in_segment(u, v, pts[i], pts[(i + 1) % 4], 0.045) for i in range(4))

    return sheet(0.30) or sheet(0.50) or sheet(0.70)


def icon_about(u, v):
    # A ring with an "i" inside.
    r = math.hypot(u - 0.5, v - 0.5)
    ring = 0.36 <= r <= 0.44
    dot = math.hypot(u - 0.5, v - 0.31) <= 0.06
    stem = 0.455 <= u <= 0.545 and 0.42 <= v <= 0.72
    return ring or dot or stem


def icon_drag(u, v):
    # A circular arrow: the gesture that turns the body.
    r = math.hypot(u - 0.5, v - 0.5)
    angle = math.atan2(v - 0.5, u - 0.5)
    arc = 0.27 <= r <= 0.37 and not (-1.9 < angle < -1.0)
    head = _in_polygon(u, v, [(0.52, 0.06), (0.72, 0.18), (0.52, 0.30)])
    return arc or head


def icon_draw(u, v):
    # A pencil drawn at a slant over a short stroke.
    body = _in_segment(u, v, (0.78, 0.16), (0.34, 0.60), 0.085)
    tip = _in_polygon(u, v, [(0.26, 0.58), (0.36, 0.68), (0.18, 0.76)])
    stroke = _in_segment(u, v, (0.20, 0.86), (0.82, 0.86), 0.035)
    return body or tip or stroke


ICONS = {"icon_home": icon_home, "icon_layers": icon_layers, "icon_about": icon_about, "icon_turn": icon_drag}


def icon_search(u, v):
    # A magnifying glass: a ring and a handle down to the right.
    r = math.hypot(u - 0.42, v - 0.42)
    return 0.20 <= r <= 0.29 or _in_segment(u, v, (0.62, 0.62), (0.86, 0.86), 0.075)


def icon_language(u, v):
    # A globe: a ring, the equator, two parallels and a meridian ellipse.
    r = math.hypot(u - 0.5, v - 0.5)
    if r > 0.42:
        return False
    ring = r >= 0.35
    equator = abs(v - 0.5) <= 0.03
    parallels = abs(abs(v - 0.5) - 0.2) <= 0.03 and r <= 0.36
    meridian = abs(math.hypot((u - 0.5) / 0.16, (v - 0.5) / 0.38) - 1) <= 0.16
    return ring or equator or parallels or meridian


def icon_read_aloud(u, v):
    # A loudspeaker with two sound waves.
    body = _in_polygon(u, v, [(0.10, 0.38), (0.26, 0.38), (0.48, 0.18), (0.48, 0.82), (0.26, 0.62), (0.10, 0.62)])
    r = math.hypot(u - 0.48, v - 0.5)
    right = u > 0.56 and abs(v - 0.5) < (u - 0.48) * 1.3
    waves = right and (0.17 <= r <= 0.24 or 0.32 <= r <= 0.39)
    return body or waves


def icon_speak_names(u, v):
    # A speech bubble with a tail, and a text line inside cut out.
    bubble = _in_polygon(u, v, [(0.12, 0.18), (0.88, 0.18), (0.88, 0.66), (0.46, 0.66), (0.26, 0.86), (0.30, 0.66),
                                (0.12, 0.66)])
    lines = 0.24 <= u <= 0.76 and (0.31 <= v <= 0.37 or 0.46 <= v <= 0.52)
    return bubble and not lines


ICONS.update({"icon_search": icon_search, "icon_language": icon_language, "icon_read_aloud": icon_read_aloud,
              "icon_speak_names": icon_speak_names})

ICONS["icon_draw"] = icon_draw

def mark_ring(u, v):
    d = ((u - 0.5) ** 2 + (v - 0.5) ** 2) ** 0.5
    return 0.30 <= d <= 0.45


def mark_dot(u, v):
    return ((u - 0.5) ** 2 + (v - 0.5) ** 2) ** 0.5 <= 0.45


ICONS.update({"mark_ring": mark_ring, "mark_dot": mark_dot})
def icon_male(u, v):
    # A ring with an arrow out of its upper right.
    r = math.hypot(u - 0.42, v - 0.58)
    ring = 0.17 <= r <= 0.25
    shaft = _in_segment(u, v, (0.57, 0.43), (0.82, 0.18), 0.045)
    head = _in_polygon(u, v, [(0.86, 0.14), (0.86, 0.42), (0.58, 0.14)]) and (u - 0.86) + (0.14 - v) > -0.2
    return ring or shaft or head


def icon_female(u, v):
    # A ring with a cross below it.
    r = math.hypot(u - 0.5, v - 0.36)
    ring = 0.16 <= r <= 0.24
    stem = _in_segment(u, v, (0.5, 0.58), (0.5, 0.92), 0.045)
    bar = _in_segment(u, v, (0.35, 0.76), (0.65, 0.76), 0.045)
    return ring or stem or bar


def icon_views(u, v):
    # Four tiles: a menu of views.
    tile = lambda x0, y0: x0 <= u <= x0 + 0.32 and y0 <= v <= y0 + 0.32
    return tile(0.12, 0.12) or tile(0.56, 0.12) or tile(0.12, 0.56) or tile(0.56, 0.56)


def icon_info_panel(u, v):
    # A page of text: a frame and three lines.
    frame = (0.16 <= u <= 0.84 and 0.12 <= v <= 0.88) and not (0.25 <= u <= 0.75 and 0.21 <= v <= 0.79)
    lines = 0.33 <= u <= 0.67 and any(abs(v - y) <= 0.035 for y in (0.35, 0.5, 0.65))
    return frame or lines


def icon_labels(u, v):
    # A tag on a leader line: a dot, the line, and a label bar.
    dot = math.hypot(u - 0.18, v - 0.62) <= 0.1
    line = _in_segment(u, v, (0.18, 0.62), (0.5, 0.38), 0.035)
    tag = 0.46 <= u <= 0.9 and 0.26 <= v <= 0.46
    return dot or line or tag


def icon_background(u, v):
    # A disc half filled: light against dark.
    r = math.hypot(u - 0.5, v - 0.5)
    return (0.33 <= r <= 0.41) or (r < 0.33 and u < 0.5)


ICONS.update({"icon_male": icon_male, "icon_female": icon_female, "icon_views": icon_views,
              "icon_info_panel": icon_info_panel, "icon_labels": icon_labels, "icon_background": icon_background})


def badge(width, height, radius, icon, icon_size, left):
    """A rounded panel with an icon cut out of it, `left` units from its left edge."""
    panel = rounded_rect(width, height, radius)
    mark = supersampled(icon_size, ICONS[icon])
    top = (height - icon_size) // 2
    for y in range(icon_size):
        for x in range(icon_size):
            panel[top + y][left + x] *= 1 - mark[y][x]
    return panel
