"""The hint line along the bottom, on a soft backdrop; it fades once the body has been turned
and a part selected."""

from .. import narrow, paths, style
from ..blocks import image, obj, rect_transform, stack, stretch, text, text_fit

HINT_TEXT = ("Drag to turn  \u00b7  pinch or scroll to zoom  \u00b7  tap a part to select it, twice to zoom to it  \u00b7  "
             "Info to read about it")
W, H = 700, 30


def objects(body):
    bc = style.BOTTOM_CENTRE
    return [obj("Hint", [
        rect_transform(bc, bc, [0, 10], [W, H]),
        image([0.10, 0.12, 0.16, 0.82], body.sprites.rounded(W, H, 15), raycast=False),
        {"kind": "CanvasGroup", "alpha": 1, "blocks_raycasts": False},
        {"kind": "hint_fade", "orbit": "CameraSystem", "game": "Game"},
        # At the least text size the line may take two: the backdrop grows upwards to hold them.
        text_fit(["Canvas/Hint/Hint text"]),
        narrow.box(*narrow.full(), *narrow.from_bottom(narrow.HINT_Y, narrow.HINT_H), **narrow.rounded(body, 15)),
    ], [obj("Hint text", [stretch((12, 0, 12, 0)), text(HINT_TEXT, 12, style.TEXT_DIM, style.FONT, "middle_center")])])]


def canvas_components(body):
    # On a canvas too narrow for the centred line, it moves right, clear of the bottom-left
    # toolbar (on a narrow one it stands above the toolbars).
    return [stack("right", ["Canvas/AboutButton", "Canvas/Hint"], spacing=style.MARGIN, hold=False, clear=True)]
