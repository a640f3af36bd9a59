"""The operation buttons (the information button panel), under the parent panel."""

from .. import style
from ..blocks import button, image, obj, rect_transform, slide, stretch, text
from .geometry import PARENT_H

OPERATIONS = [("Hide", "hide"), ("Hide others", "hideother"), ("X-ray", "fadeobj"),
              ("X-ray others", "fadeeother"), ("Isolate", "kisole")]


def objects(body):
    tl, m = style.TOP_LEFT, style.MARGIN
    bw, bh, gap, pad = 216, 44, 8, 8
    ow, oh = bw + 2 * pad, 5 * bh + 4 * gap + 2 * pad
    top = -m - PARENT_H - 12
    buttons = []
    for i, (label, method) in enumerate(OPERATIONS):
        buttons.append(obj(label, [
            rect_transform(tl, tl, [pad, -pad - i * (bh + gap)], [bw, bh]),
            image(style.BUTTON, body.sprites.rounded(bw, bh, 9)),
            button("Game", "kmain", method),
        ], [obj(label + " label", [stretch(), text(label, 17, style.TEXT, style.FONT, "middle_center")])]))
    return [obj("INFOHI", [
        rect_transform(tl, tl, [m, top], [ow, oh]),
        image(style.PANEL, body.sprites.rounded(ow, oh, 12)),
        slide("back", [m, top], [-ow - 40, top], False),
    ], buttons)]
