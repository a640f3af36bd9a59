"""Sharing from the main interface: the recommendation text, and a capture of the screen shown
in a preview ("PictureHolder") with its Share and Cancel buttons. The buttons that start them
sit in the drawing tools panel (drawing.py)."""

from .. import style
from ..blocks import obj, rect_transform, stretch, text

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
    return [obj("PictureHolder", [
        stretch((200, 110, 200, 70)),
        {"kind": "Image", "color": [1, 1, 1, 1], "preserve_aspect": True},
    ], [
        obj("PreviewTitle", [rect_transform((0.5, 1), (0.5, 0), [0, 10], [400, 26]),
                             text("Your picture", 17, style.TEXT, style.FONT_BOLD, "middle_center")]),
        label_button(body, "PreviewShare", "Share", pw, ph, [("Canvas", "TestScript", "Share")],
                     anchor=(0.5, 0), pos=(-pw / 2 - 5, -ph - 12)),
        label_button(body, "PreviewCancel", "Cancel", pw, ph, [("Canvas", "TestScript", "Cancel")],
                     anchor=(0.5, 0), pos=(pw / 2 + 5, -ph - 12)),
    ])]
