"""The information panel, right: the selected part's name and its scrolling description. Its
button ("infopananimation", in the display tools) slides it in and out; it starts away."""

from .. import narrow, paths, style
from ..blocks import image, obj, rect_transform, slide, text
from ..blocks import narrow as narrow_layout
from .geometry import HOME_SIZE
from .speech import info_buttons, title_room

W, H = 400, 400
BODY_PX = 16


def objects(body):
    tl, tr, m = style.TOP_LEFT, style.TOP_RIGHT, style.MARGIN
    # The text box is as tall as the viewport, or as the longest description needs (a generous
    # estimate of its wrapped lines), so that long texts scroll and short ones do not.
    chars_per_line = (W - 40) / (0.6 * BODY_PX)
    lines = max(sum(len(par) // chars_per_line + 1 for par in t.split("\n"))
                for t in [body.placeholder] + [p["description"] for b in body.bodies() for p in b.parts])
    content_h = max(H - 112, int(lines * BODY_PX * 1.15 * 1.25) + 8)
    top = -m - HOME_SIZE - 12
    # On a narrow screen: a sheet across the bottom, above the toolbars, that slides down.
    bc, nw, nh = style.BOTTOM_CENTRE, narrow.INNER, narrow.SHEET_H

    def sized(pos, w, h):
        return narrow_layout(tl, tl, pos, [w, h])

    return [obj("Info", [
        rect_transform(tr, tr, [-m, top], [W, H]),
        image(style.PANEL, body.sprites.rounded(W, H, 14)),
        {"kind": "CanvasGroup", "alpha": 1},
        slide("SlideOut", [-m, top], [W + 40, top], False),
        narrow_layout(bc, bc, [0, narrow.SHEET_Y], [nw, nh],
                      slides=[("SlideOut", [0, narrow.SHEET_Y], [0, -nh - 40])],
                      sprite=body.sprites.rounded(nw, nh, 14)),
    ], [
        obj("InfoAccent", [rect_transform(tl, tl, [0, -18], [4, 30]), image(style.ACCENT, raycast=False)]),
        obj("Objectname", [rect_transform(tl, tl, [20, -14], [W - 40 - title_room(), 64]),
                           text(body.model_name, 23, style.TEXT, style.FONT_BOLD, "upper_left"),
                           sized([20, -14], nw - 40 - title_room(), 64)]),
        obj("InfoRule", [rect_transform(tl, tl, [20, -84], [W - 40, 1]),
                         image([1, 1, 1, 0.14], raycast=False), sized([20, -84], nw - 40, 1)]),
        obj("Scroll", [rect_transform(tl, tl, [20, -96], [W - 40, H - 112]),
                       {"kind": "ScrollRect", "content": paths.CONTENT, "vertical": True, "horizontal": False},
                       sized([20, -96], nw - 40, nh - 112)], [
            obj("Content", [rect_transform(tl, tl, [0, 0], [W - 40, content_h]),
                            text(body.placeholder, BODY_PX, [0.86, 0.89, 0.92, 1], style.FONT, "upper_left", 1.15),
                            {"kind": "textsisefixinfo"}, sized([0, 0], nw - 40, content_h)]),
        ]),
        *info_buttons(body, W),
    ])]


def canvas_components(body):
    return [{"kind": "Animation_scr", "infopan": paths.INFO}]
