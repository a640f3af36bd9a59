"""The parent-name panel, top left: tapping it shows only the selected part's group."""

from .. import style
from ..blocks import button, image, obj, rect_transform, slide, stretch, text
from .geometry import PARENT_H as PH, PARENT_W as PW


def objects(body):
    tl, m = style.TOP_LEFT, style.MARGIN
    return [obj("parent", [
        rect_transform(tl, tl, [m, -m], [PW, PH]),
        slide("back", [m, -m], [-PW - 40, -m], False),
    ], [
        obj("ParentButton", [stretch(), image(style.PANEL, body.sprites.rounded(PW, PH, 12)),
                             button("Game", "kmain", "isparectselectfun")], [
            obj("ParentAccent", [rect_transform(tl, tl, [0, -12], [4, PH - 24]),
                                 image(style.ACCENT, raycast=False)]),
            obj("ParentCaption", [rect_transform(tl, tl, [18, -9], [PW - 30, 18]),
                                  text("PART OF   \u00b7   tap to show only this group", 11, style.TEXT_DIM)]),
            obj("ParentName", [rect_transform(tl, tl, [18, -28], [PW - 30, 30]),
                               text(body.model_name, 20, style.TEXT, style.FONT_BOLD, "middle_left")]),
        ]),
    ])]
