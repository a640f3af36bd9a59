"""The area the panels leave free: an empty rectangle that the main camera frames its view in."""

from .. import camera, style
from ..blocks import obj, stretch


def objects(body):
    return [obj("FreeArea", [stretch((camera.FREE_LEFT, 0, style.CANVAS_W - camera.FREE_RIGHT, 0))])]
