"""The about panel (the side menu): how to use the atlas and where its content comes from."""

from .. import narrow, paths, style
from ..blocks import image, obj, rect_transform, slide, stack, text, text_fit
from .geometry import PARENT_H

ABOUT_TEXT = ("Fabrica is an atlas of the human body. The shapes and the descriptions were made for "
              "this project.\n\n"
              "Drag to turn the body. Pinch or scroll to zoom, drag with two fingers or the right "
              "mouse button to pan.\n\n"
              "Tap a part to select it; tap it again at once to zoom to it. Tap the background to "
              "deselect. Hide, X-ray and Isolate act on the selected part and its group; the "
              "group name at the top left shows only that group.")


def objects(body):
    tl, m = style.TOP_LEFT, style.MARGIN
    aw, ah = 300, 330
    top = -m - PARENT_H - 12
    return [obj("SideMenuInOut", [
        rect_transform(tl, tl, [m, top], [aw, ah]),
        image(style.PANEL, body.sprites.rounded(aw, ah, 12)),
        slide("back", [m, top], [-aw - 40, top], False),
        # On a narrow screen: a page over the model's area and the operation row (which leaves).
        narrow.box((0, narrow.M), (1, -narrow.M), narrow.FREE[2], (1, narrow.OPS_Y),
                   slides=[("back", (0, 0), (-narrow.AWAY, 0))], **narrow.rounded(body, 12)),
        {"kind": "viewpanhide", "Canvasob": "Canvas", "infoslid": paths.INFO_TOGGLE, "go": "Game"},
        stack("down"),
    ], [
        obj("AboutTitle", [rect_transform(tl, tl, [18, -14], [aw - 36, 28]),
                           text("About Fabrica", 19, style.TEXT, style.FONT_BOLD),
                           narrow.box(*narrow.full(18), *narrow.from_top(-14, 28))]),
        obj("AboutText", [rect_transform(tl, tl, [18, -50], [aw - 36, ah - 64]),
                          text(ABOUT_TEXT, 14, [0.84, 0.88, 0.91, 1], style.FONT, "upper_left", 1.1),
                          text_fit(), narrow.box(*narrow.full(18), (0, 10), (1, -50))]),
    ])]


def canvas_components(body):
    # The panel stays under the parent-name panel however far that grows.
    return [stack("down", [paths.PARENT, paths.SIDE], hold=False)]
