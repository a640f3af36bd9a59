"""The operation buttons (the information button panel), under the parent panel."""

from .. import narrow, paths, style
from ..blocks import button, image, obj, rect_transform, slide, stack, stretch, text
from ..blocks import narrow as narrow_layout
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
    nw = (narrow.INNER - (n + 1) * pad) // n
    nh = narrow.OPS_H - 2 * pad
    buttons = []
    for i, (label, method) in enumerate(OPERATIONS):
        buttons.append(obj(label, [
            rect_transform(tl, tl, [pad, -pad - i * (bh + gap)], [bw, bh]),
            image(style.BUTTON, body.sprites.rounded(bw, bh, 9)),
            button("Game", "kmain", method),
            narrow_layout(tl, tl, [pad + i * (nw + pad), -pad], [nw, nh], sprite=body.sprites.rounded(nw, nh, 9)),
        ], [obj(label + " label", [stretch(), text(label, 17, style.TEXT, style.FONT, "middle_center"),
                                   narrow_layout((0, 0), (0.5, 0.5), [0, 0], [-8, 0], (1, 1), font_size=15)])]))
    top_centre = (0.5, 1)
    return [obj("INFOHI", [
        rect_transform(tl, tl, [m, top], [ow, oh]),
        image(style.PANEL, body.sprites.rounded(ow, oh, 12)),
        slide("back", [m, top], [-ow - 40, top], False),
        narrow_layout(top_centre, top_centre, [0, narrow.OPS_Y], [narrow.INNER, narrow.OPS_H],
                      slides=[("back", [0, narrow.OPS_Y], [0, narrow.OPS_H + 40])],
                      sprite=body.sprites.rounded(narrow.INNER, narrow.OPS_H, 12)),
    ], buttons)]


def canvas_components(body):
    # The column stays under the parent-name panel however far that grows.
    return [stack("down", [paths.PARENT, paths.OPS], hold=False)]
