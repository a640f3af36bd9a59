"""The parent-name panel, top left: tapping it shows only the selected part's group."""

from .. import narrow, style
from ..blocks import button, image, obj, rect_transform, slide, stretch, text
from .geometry import HOME_SIZE, PARENT_H as PH, PARENT_W as PW


def objects(body):
    tl, m = style.TOP_LEFT, style.MARGIN
    return [obj("parent", [
        rect_transform(tl, tl, [m, -m], [PW, PH]),
        slide("back", [m, -m], [-PW - 40, -m], False),
        # On a narrow screen: across the top, up to the home button.
        narrow.box((0, narrow.M), (1, -narrow.M - HOME_SIZE - 8), *narrow.from_top(-narrow.M, narrow.TOP_H),
                   slides=[("back", (0, 0), (-narrow.AWAY, 0))]),
    ], [
        obj("ParentButton", [stretch(), image(style.PANEL, body.sprites.rounded(PW, PH, 12)),
                             button("Game", "kmain", "isparectselectfun"),
                             narrow.box((0, 0), (1, 0), (0, 0), (1, 0), **narrow.rounded(body, 12))], [
            obj("ParentAccent", [rect_transform(tl, tl, [0, -12], [4, PH - 24]),
                                 image(style.ACCENT, raycast=False),
                                 narrow.box((0, 0), (0, 4), *narrow.from_top(-10, narrow.TOP_H - 20))]),
            obj("ParentCaption", [rect_transform(tl, tl, [18, -9], [PW - 30, 18]),
                                  text("PART OF   \u00b7   tap to show only this group", 11, style.TEXT_DIM),
                                  narrow.box((0, 16), (1, -8), *narrow.from_top(-6, 18))]),
            obj("ParentName", [rect_transform(tl, tl, [18, -28], [PW - 30, 30]),
                               text(body.model_name, 20, style.TEXT, style.FONT_BOLD, "middle_left"),
                               narrow.box((0, 16), (1, -8), *narrow.from_top(-24, 28), font_size=17)]),
        ]),
    ])]
