"""Scene-file building blocks: objects, rectangles, texts, images, buttons, slides, sprites."""

import os
import re

from . import style


def obj(name, components=(), children=(), active=True, position=None, scale=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = [round(v, 4) for v in position]
    if scale is not None:
        o["scale"] = [scale] * 3
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def rect_transform(anchor, pivot, pos, size, anchor_max=None):
    return {"kind": "RectTransform", "anchor_min": list(anchor), "anchor_max": list(anchor_max or anchor),
            "pivot": list(pivot), "anchored_position": list(pos), "size_delta": list(size)}


def stretch(inset=(0, 0, 0, 0)):
    """Fills the parent, less (left, bottom, right, top) canvas units."""
    l, b, r, t = inset
    return {"kind": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "pivot": [0.5, 0.5],
            "anchored_position": [(l - r) / 2, (b - t) / 2], "size_delta": [-(l + r), -(b + t)]}


def text(value, size, colour=style.TEXT, font=style.FONT, align="upper_left", spacing=1.0):
    t = {"kind": "Text", "text": value, "font": font, "font_size": size, "color": colour, "alignment": align}
    if spacing != 1.0:
        t["line_spacing"] = spacing
    return t


def image(colour, sprite=None, raycast=True, border=None):
    """`border`: the sprite's edges kept unstretched when the rectangle grows to hold its text
    (a rounded panel's corners by default)."""
    i = {"kind": "Image", "color": colour}
    if sprite:
        i["sprite"] = sprite
        rounded = re.match(r"ui/round_\d+x\d+_r(\d+)$", sprite)
        if border is None and rounded:
            border = int(rounded.group(1))
        if border:
            i["border"] = border
    if not raycast:
        i["raycast_target"] = False
    return i


def button(target, kind, method):
    return {"kind": "Button", "on_click": [{"target": target, "kind": kind, "method": method}]}


def slide(parameter, shown, hidden, start, seconds=0.3):
    return {"kind": "Animator", "parameters": {parameter: start},
            "slides": [{"parameter": parameter, "when_true": shown, "when_false": hidden, "seconds": seconds}]}


class Sprites:
    """Rounded panels at the exact sizes they are drawn, so corners are never stretched."""

    def __init__(self, folder):
        self.folder = folder
        self.wanted = {}

    def rounded(self, w, h, r):
        name = "ui/round_%dx%d_r%d" % (w, h, r)
        self.wanted[name] = ("rounded", w, h, r)
        return name

    def badge(self, w, h, r, icon, icon_size=22, left=10):
        """A rounded panel of that size with the icon cut out near its left end."""
        name = "ui/badge_%s_%dx%d_r%d" % (icon.replace("icon_", ""), w, h, r)
        self.wanted[name] = ("badge", w, h, r, icon, icon_size, left)
        return name

    def icon(self, name, size=56):
        path = "ui/" + name
        self.wanted[path] = ("icon", name, size)
        return path

    def write(self):
        import pictures  # the scene generator's folder is on the path

        os.makedirs(self.folder, exist_ok=True)
        keep = set()
        for name, shape in sorted(self.wanted.items()):
            file = os.path.join(self.folder, os.path.basename(name) + ".png")
            keep.add(os.path.basename(file))
            if shape[0] == "rounded":
                _, w, h, r = shape
                pictures.write_png(file, w, h, pictures.rounded_rect(w, h, r))
            elif shape[0] == "badge":
                _, w, h, r, icon, icon_size, left = shape
                pictures.write_png(file, w, h, pictures.badge(w, h, r, icon, icon_size, left))
            else:
                _, icon, size = shape
                pictures.write_png(file, size, size, pictures.supersampled(size, pictures.ICONS[icon]))
        for f in os.listdir(self.folder):
            if f.endswith(".png") and f not in keep:
                os.remove(os.path.join(self.folder, f))


def narrow(anchor, pivot, pos, size, anchor_max=None, slides=(), font_size=None, sprite=None, sprite_border=None,
           alignment=None, fit_width=None):
    """The placing of an interface object on a narrow canvas (a phone held upright): its
    rectangle, where its slides go ((parameter, shown, hidden) in the order of its animator's
    slides), its text size and alignment, and its picture (with the border that lets it
    stretch)."""
    c = {"kind": "ScreenLayout", "anchor_min": list(anchor), "anchor_max": list(anchor_max or anchor),
         "pivot": list(pivot), "anchored_position": list(pos), "size_delta": list(size)}
    if slides:
        c["slides"] = [{"parameter": p, "when_true": list(t), "when_false": list(f)} for p, t, f in slides]
    if font_size:
        c["font_size"] = font_size
    if alignment:
        c["alignment"] = alignment
    if sprite:
        c["sprite"] = sprite
    if sprite_border:
        c["sprite_border"] = sprite_border
    if fit_width is not None:
        c["fit_width"] = fit_width
    return c


def narrow_stretch(inset):
    """On a narrow canvas, fills the parent less (left, bottom, right, top) canvas units."""
    s = stretch(inset)
    return narrow(s["anchor_min"], s["pivot"], s["anchored_position"], s["size_delta"], s["anchor_max"])


def text_fit(texts=(), width=False, height=True, max_width=0):
    """The rectangle grows so that its text (or the named texts inside it) fits at the least
    text size: sideways to hold one line, upwards to hold the lines at its width."""
    c = {"kind": "TextFit", "width": width, "height": height}
    if texts:
        c["texts"] = list(texts)
    if max_width:
        c["max_width"] = max_width
    return c


def stack(direction="down", items=(), spacing=0, hold=True, even=False, clear=False):
    """Keeps a run of rectangles (the children in order, or the named ones) apart as they grow:
    each keeps its designed distance from the one before, or at least `spacing`; with `hold`
    the rectangle grows to hold its run; `even` items share the largest growth across it;
    with `clear`, an item moves only where it meets an earlier one it faces, and then on past
    every earlier one it meets."""
    c = {"kind": "Stack", "direction": direction, "hold": hold}
    if items:
        c["items"] = list(items)
    if spacing:
        c["spacing"] = spacing
    if even:
        c["even"] = True
    if clear:
        c["clear"] = True
    return c
