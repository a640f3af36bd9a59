"""The hint line along the bottom."""

from .. import style
from ..blocks import obj, rect_transform, text

HINT_TEXT = "Drag to turn  \u00b7  pinch or scroll to zoom  \u00b7  tap a part to select it, tap twice to zoom to it"


def objects(body):
    return [obj("Hint", [rect_transform(style.BOTTOM_CENTRE, style.BOTTOM_CENTRE, [0, 14], [720, 22]),
                         text(HINT_TEXT, 12, style.TEXT_DIM, style.FONT, "middle_center")])]
