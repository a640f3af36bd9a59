"""The introduction: the camera turns around the body by itself, under a line that invites a
first touch; that touch ends it (the component sits on "Canvas")."""

from .. import model, narrow, paths, style
from ..blocks import obj, rect_transform, text


def objects(body):
    tc = (0.5, 1)
    return [obj("Intro", [rect_transform(tc, tc, [0, -24], [640, 34]), narrow.box(*narrow.full(), *narrow.from_top(-24, 34)),
                          text("Touch the screen to begin", 20, style.TEXT, style.FONT_BOLD, "middle_center")])]


def canvas_components(body):
    return [{"kind": "LOAD2LEVEL", "ANIM": "Canvas/Intro", "OBJ": model.male_root("skeleton"), "objname": paths.TITLE,
             "Content": paths.CONTENT}]
