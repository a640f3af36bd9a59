"""The information panel, right: the selected part's name and its scrolling description. Its
button ("infopananimation", in the display tools) slides it in and out; it starts away."""

from .. import narrow, paths, style
from ..blocks import image, obj, rect_transform, slide, text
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
    # On a narrow screen: a sheet across the screen above the tools, that slides down.
    sheet = narrow.box(*narrow.full(), (0, narrow.SHEET_Y), (narrow.SHEET_TOP, 0),
                       slides=[("SlideOut", (0, 0), (0, narrow.BELOW))], **narrow.rounded(body, 14))

    def across(y, h, right=20):
        return narrow.box((0, 20), (1, -right), *narrow.from_top(y, h))

    return [obj("Info", [
        rect_transform(tr, tr, [-m, top], [W, H]),
        image(style.PANEL, body.sprites.rounded(W, H, 14)),
        {"kind": "CanvasGroup", "alpha": 1},
        slide("SlideOut", [-m, top], [W + 40, top], False),
        sheet,
    ], [
        obj("InfoAccent", [rect_transform(tl, tl, [0, -18], [4, 30]), image(style.ACCENT, raycast=False)]),
        obj("Objectname", [rect_transform(tl, tl, [20, -14], [W - 40 - title_room(), 64]),
                           text(body.model_name, 23, style.TEXT, style.FONT_BOLD, "upper_left"),
                           across(-14, 64, 20 + title_room())]),
        obj("InfoRule", [rect_transform(tl, tl, [20, -84], [W - 40, 1]),
                         image([1, 1, 1, 0.14], raycast=False), across(-84, 1)]),
        obj("Scroll", [rect_transform(tl, tl, [20, -96], [W - 40, H - 112]),
                       {"kind": "ScrollRect", "content": paths.CONTENT, "vertical": True, "horizontal": False},
                       narrow.box((0, 20), (1, -20), (0, 16), (1, -96))], [
            # As wide as the scroll view; its height follows the text.
            obj("Content", [rect_transform(tl, tl, [0, 0], [W - 40, content_h]),
                            text(body.placeholder, BODY_PX, [0.86, 0.89, 0.92, 1], style.FONT, "upper_left", 1.15),
                            {"kind": "textsisefixinfo"}, narrow.box((0, 0), (1, 0), *narrow.from_top(0, content_h), pivot=(0.5, 1))]),
        ]),
        *info_buttons(body, W),
    ])]


def canvas_components(body):
    return [{"kind": "Animation_scr", "infopan": paths.INFO}]
