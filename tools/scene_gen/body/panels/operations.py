"""The operation buttons (the information button panel), under the parent panel."""

from .. import narrow, paths, style
from ..blocks import button, image, obj, rect_transform, slide, stack, stretch, text
from .geometry import PARENT_H

OPERATIONS = [("Hide", "hide"), ("Hide others", "hideother"), ("X-ray", "fadeobj"),
              ("X-ray others", "fadeeother"), ("Isolate", "kisole")]


def objects(body):
    tl, m = style.TOP_LEFT, style.MARGIN
    bw, bh, gap, pad = 216, 44, 8, 8
    ow, oh = bw + 2 * pad, 5 * bh + 4 * gap + 2 * pad
    top = -m - PARENT_H - 12
    # On a narrow screen: a row across the top, beneath the parent-name panel, that slides up.
    n = len(OPERATIONS)
    buttons = []
    for i, (label, method) in enumerate(OPERATIONS):
        buttons.append(obj(label, [
            rect_transform(tl, tl, [pad, -pad - i * (bh + gap)], [bw, bh]),
            image(style.BUTTON, body.sprites.rounded(bw, bh, 9)),
            button("Game", "kmain", method),
            narrow.box(*narrow.columns(i, 1, n, pad, pad - 2), (0, pad), (1, -pad), **narrow.rounded(body, 9)),
        ], [obj(label + " label", [stretch(), text(label, 17, style.TEXT, style.FONT, "middle_center"),
                                   narrow.box((0, 3), (1, -3), (0, 0), (1, 0), font_size=13)])]))
    return [obj("INFOHI", [
        rect_transform(tl, tl, [m, top], [ow, oh]),
        image(style.PANEL, body.sprites.rounded(ow, oh, 12)),
        slide("back", [m, top], [-ow - 40, top], False),
        narrow.box(*narrow.full(), *narrow.from_top(narrow.OPS_Y, narrow.OPS_H),
                   slides=[("back", (0, 0), (0, narrow.OPS_H - narrow.OPS_Y + 40))], **narrow.rounded(body, 12)),
    ], buttons)]


def canvas_components(body):
    # The column stays under the parent-name panel however far that grows.
    return [stack("down", [paths.PARENT, paths.OPS], hold=False)]
