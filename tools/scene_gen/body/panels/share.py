"""Sharing from the main interface: the recommendation text, and a capture of the screen shown
in a preview ("PictureHolder") with its Share and Cancel buttons. The buttons that start them
sit in the drawing tools panel (drawing.py)."""

from .. import narrow, style
from ..blocks import image, obj, rect_transform, stretch, text

PREVIEW = "Canvas/PictureHolder"


def canvas_components(body):
    return [{"kind": "TestScript", "pictureHolder": PREVIEW},
            {"kind": "ShareAppText"}]


def tool_buttons():
    """(object, label, calls) of the tools panel's share buttons."""
    return [("CaptureButton", "Capture", [("Canvas", "TestScript", "TakeScreenshot")]),
            ("RecommendButton", "Recommend", [("Canvas", "ShareAppText", "shareText")])]


def objects(body):
    from .drawing import label_button

    pw, ph = 110, 40
    # A 16:9 frame, the shape of the screen, so the picture fills it and its edges show where
    # the picture ends and the live screen begins.
    edge = 3
    edges = [obj("PreviewEdge " + side, [rect_transform(a, a, [0, 0], size, anchor_max=b), image(style.ACCENT, raycast=False)])
             for side, a, b, size in (("top", (0, 1), (1, 1), [0, edge]), ("bottom", (0, 0), (1, 0), [0, edge]),
                                      ("left", (0, 0), (0, 1), [edge, 0]), ("right", (1, 0), (1, 1), [edge, 0]))]
    # On a narrow screen: between the parent-name panel and the hint, with its title and
    # buttons, about the shape of a phone held upright.
    f = 0.2
    return [obj("PictureHolder", [
        stretch((200, 125, 200, 100)),
        narrow.box((f, 0), (1 - f, 0), (0, narrow.SHEET_Y + 12 + 40 + 4), (1, -narrow.M - narrow.TOP_H - 8 - 42)),
        {"kind": "Image", "color": [1, 1, 1, 1], "preserve_aspect": True},
    ], edges + [
        obj("PreviewTitle", [rect_transform((0.5, 1), (0.5, 0), [0, 8], [200, 34]),
                             image(style.PANEL, body.sprites.rounded(200, 34, 10))], [
            obj("PreviewTitle label", [stretch(), text("Your picture", 17, style.TEXT, style.FONT_BOLD, "middle_center")]),
        ]),
        label_button(body, "PreviewShare", "Share", pw, ph, [("Canvas", "TestScript", "Share")],
                     anchor=(0.5, 0), pos=(-pw / 2 - 5, -ph - 12)),
        label_button(body, "PreviewCancel", "Cancel", pw, ph, [("Canvas", "TestScript", "Cancel")],
                     anchor=(0.5, 0), pos=(pw / 2 + 5, -ph - 12)),
    ])]
