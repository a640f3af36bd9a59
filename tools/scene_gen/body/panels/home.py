"""The home button, top right: reloads the scene."""

from .. import narrow, style
from ..blocks import button, image, obj, rect_transform, slide, stretch
from .geometry import HOME_SIZE as HS


def objects(body):
    tr, m = style.TOP_RIGHT, style.MARGIN
    return [obj("home", [
        rect_transform(tr, tr, [-m, -m], [HS, HS]),
        slide("back", [-m, -m], [HS + 40, -m], True),
        narrow.box((1, -narrow.M - HS), (1, -narrow.M), *narrow.from_top(-narrow.M, HS),
                   slides=[("back", (0, 0), (narrow.AWAY, 0))]),
    ], [
        obj("HomeButton", [stretch(), image(style.PANEL, body.sprites.rounded(HS, HS, 14)),
                           button("Game", "kmain", "home")], [
            obj("HomeIcon", [stretch((14, 14, 14, 14)), image(style.TEXT, body.sprites.icon("icon_home"), raycast=False)]),
        ]),
    ])]
