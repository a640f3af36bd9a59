"""The bottom-left toolbar: the layer and about toggles."""

from .. import narrow, paths, style
from ..blocks import button, image, obj, rect_transform, stretch, text

TW, TH = 124, 46


def tool(body, name, label, icon, x, target, kind):
    bl = style.BOTTOM_LEFT
    return obj(name, [
        rect_transform(bl, bl, [x, style.MARGIN], [TW, TH]),
        image(style.PANEL, body.sprites.rounded(TW, TH, 12)),
        button(target, kind, "hidek"),
    ], [
        obj(name + " icon", [rect_transform((0, 0.5), (0, 0.5), [12, 0], [24, 24]),
                             image(style.TEXT, body.sprites.icon(icon), raycast=False)]),
        obj(name + " label", [stretch((44, 0, 8, 0)), text(label, 15, style.TEXT, style.FONT, "middle_left")]),
    ])


def objects(body):
    m = style.MARGIN
    return [
        narrow.place_tool(tool(body, "LayersButton", "Layers", "icon_layers", m, paths.LAYERS, "layermenu_script"),
                          body, 0, 2),
        narrow.place_tool(tool(body, "AboutButton", "About", "icon_about", m + TW + 10, paths.SIDE, "viewpanhide"),
                          body, 1, 2),
    ]
