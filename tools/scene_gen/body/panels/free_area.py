"""The area the panels leave free: an empty rectangle that the main camera frames its view in."""

from .. import camera, narrow, style
from ..blocks import obj, stretch


def objects(body):
    return [obj("FreeArea", [stretch((camera.FREE_LEFT, camera.FREE_BOTTOM, style.CANVAS_W - camera.FREE_RIGHT,
                                      style.CANVAS_H - camera.FREE_TOP)),
                             narrow.box(*narrow.FREE)])]
