"""The display tools, a row at the bottom right above the search: the view menu button, the
information panel's button, the labelled pictures and the background switch. The last two
leave while the main view menu is on screen (they are the menu's `skeleton3d`)."""

from .. import model, narrow, paths, style
from ..blocks import button, image, obj, rect_transform, stretch, text
from .toolbar import TH, TW

ROW_Y = style.MARGIN + TH + 10
BOTTOM_RIGHT = (1, 0)
GAP = 10
VIEWS_BUTTON = "Canvas/ViewsButton"
VIEWS_ICON = VIEWS_BUTTON + "/ViewsButton icon"
TOOLS = "Canvas/DisplayTools"
BACKGROUND = TOOLS + "/BackgroundButton"
LABELS = TOOLS + "/LabelButton"
LABELS_LIGHT, LABELS_DARK = "Canvas/Labels light", "Canvas/Labels dark"


def tool(body, name, label, icon, pos, components, extra_children=()):
    """A button like the toolbar's; `pos` is its lower right corner from its parent's."""
    br = BOTTOM_RIGHT
    return obj(name, [
        rect_transform(br, br, pos, [TW, TH]),
        image(style.PANEL, body.sprites.rounded(TW, TH, 12)),
        *components,
    ], [
        obj(name + " icon", [rect_transform((0, 0.5), (0, 0.5), [12, 0], [24, 24]),
                             image(style.TEXT, body.sprites.icon(icon), raycast=False)]),
        *([obj(name + " label", [stretch((44, 0, 8, 0)), text(label, 15, style.TEXT, style.FONT, "middle_left")])]
          if label else []),
        *extra_children,
    ])


def caption(name, label):
    return obj(name, [stretch((44, 0, 8, 0)), text(label, 15, style.TEXT, style.FONT, "middle_left")])


def objects(body):
    m = style.MARGIN
    # Right edges, from the screen's right; the corner slot is the share button's.
    right = [-m - k * (TW + GAP) for k in range(1, 5)]
    labels = tool(body, "LabelButton", "Labels", "icon_labels", [-(TW + GAP), 0], [
        button(LABELS, "Label_script", "hidek"),
        {"kind": "Label_script", "BGcheak": BACKGROUND, "iimg": LABELS + "/LabelButton icon",
         "blackl": LABELS_LIGHT, "Whitel": LABELS_DARK, "MainObjparent": model.MODELS},
    ])
    # The background button says what a press gives: "Light" on the dark background (its
    # `Main3d_icon`), "Dark" on the white one.
    backdrop = tool(body, "BackgroundButton", None, "icon_background", [0, 0], [
        button(BACKGROUND, "background", "hidek"),
        {"kind": "background", "Main3d_icon": BACKGROUND + "/To light", "Mainanimation_icon": BACKGROUND + "/To dark"},
    ], [caption("To light", "Light"), caption("To dark", "Dark")])
    # On a narrow screen: the second row of the tools' grid, the pair in two of its cells.
    views = tool(body, "ViewsButton", "Views", "icon_views", [right[3], ROW_Y], [button("Canvas", "viewscript", "click")])
    info = tool(body, "infopananimation", "Info", "icon_info_panel", [right[2], ROW_Y], [
        button(paths.INFO_TOGGLE, "conhide", "hidek"),
        {"kind": "conhide", "go": paths.INFO, "panalbutton": paths.OPS,
         "icon": paths.INFO_TOGGLE + "/infopananimation icon", "c": style.TEXT},
    ])
    for k, o in enumerate((labels, backdrop)):
        o["components"].append(narrow.box(*narrow.columns(k, 1, 2, 0), (0, 0), (1, 0), **narrow.rounded(body, 12)))
        narrow.place_parts(o, captions=("To light", "To dark"))
    return [
        narrow.place_tool(views, body, 0, 1),
        narrow.place_tool(info, body, 1, 1),
        obj("DisplayTools", [rect_transform(BOTTOM_RIGHT, BOTTOM_RIGHT, [right[0], ROW_Y], [2 * TW + GAP, TH]),
                             narrow.cell(2, 1, 2)],
            [labels, backdrop], active=False),
    ]
