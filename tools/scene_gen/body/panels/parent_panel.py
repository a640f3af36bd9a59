"""The parent-name panel, top left: tapping it shows only the selected part's group."""

from .. import narrow, style
from ..blocks import button, image, obj, rect_transform, slide, stack, stretch, text, text_fit
from .geometry import HOME_SIZE, PARENT_H as PH, PARENT_W as PW
from .search import W as SEARCH_W


def objects(body):
    tl, m = style.TOP_LEFT, style.MARGIN
    button_path = "Canvas/parent/ParentButton/"
    # Where the least text size makes the caption longer than the panel, the panel widens to
    # keep it on one line, but no wider than the search panel that opens over it; past that
    # the caption wraps, and the name below moves down as far as the caption grew.
    return [obj("parent", [
        rect_transform(tl, tl, [m, -m], [PW, PH]),
        # Hidden far enough out for the widest the panel grows to.
        slide("back", [m, -m], [-2 * PW - 40, -m], False),
        # On a narrow screen: across the top, up to the home button.
        narrow.box((0, narrow.M), (1, -narrow.M - HOME_SIZE - 8), *narrow.from_top(-narrow.M, narrow.TOP_H),
                   slides=[("back", (0, 0), (-narrow.AWAY, 0))]),
        stack("down", [button_path + "ParentCaption", button_path + "ParentName"]),
    ], [
        obj("ParentButton", [stretch(), image(style.PANEL, body.sprites.rounded(PW, PH, 12)),
                             button("Game", "kmain", "isparectselectfun"),
                             narrow.box((0, 0), (1, 0), (0, 0), (1, 0), **narrow.rounded(body, 12))], [
            obj("ParentAccent", [rect_transform((0, 0), (0, 0.5), [0, 0], [4, -24], (0, 1)),
                                 image(style.ACCENT, raycast=False)]),
            obj("ParentCaption", [rect_transform(tl, tl, [18, -9], [PW - 30, 18]),
                                  text("PART OF   \u00b7   tap to show only this group", 11, style.TEXT_DIM),
                                  text_fit(width=True, max_width=SEARCH_W - 30),
                                  narrow.box((0, 16), (1, -8), *narrow.from_top(-6, 18), fit_width=False)]),
            obj("ParentName", [rect_transform(tl, tl, [18, -28], [-30, 30], (1, 1)),
                               text(body.model_name, 20, style.TEXT, style.FONT_BOLD, "middle_left"),
                               text_fit(), narrow.box((0, 16), (1, -8), *narrow.from_top(-24, 28), font_size=17)]),
        ]),
    ])]
