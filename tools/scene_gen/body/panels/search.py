"""The search: its button in a second row above the bottom-left toolbar, and the panel that slides in from the left
with the input field and one suggestion button per part of the longest part list."""

from .. import narrow, style
from ..blocks import button, image, obj, rect_transform, slide, stretch, text
from .toolbar import TH, TW

SEARCH = "Canvas/Search"
LIST = SEARCH + "/List"
FIELD = SEARCH + "/InputField"
ICON = "Canvas/SearchButton/SearchButton icon"
W, H = 360, 520  # clear of the two rows of buttons below it
ROW_H, GAP = 34, 4
BUTTON_W = TW
BUTTON_X = style.MARGIN
ROW_Y = style.MARGIN + TH + 10  # the row above the toolbar's


def toolbar_button(body, name, label, icon, x, target, kind, method, width=TW):
    """A button like the toolbar's, in the row above it, its left edge `x` from the screen's."""
    bl = style.BOTTOM_LEFT
    return obj(name, [
        rect_transform(bl, bl, [x, ROW_Y], [width, TH]),
        image(style.PANEL, body.sprites.rounded(width, TH, 12)),
        button(target, kind, method),
    ], [
        obj(name + " icon", [rect_transform((0, 0.5), (0, 0.5), [12, 0], [24, 24]),
                             image(style.TEXT, body.sprites.icon(icon), raycast=False)]),
        obj(name + " label", [stretch((44, 0, 8, 0)), text(label, 15, style.TEXT, style.FONT, "middle_left")]),
    ])


def suggestion(body, k, width):
    tl = style.TOP_LEFT
    # Across the list, however wide it is.
    return obj("Suggestion (%d)" % (k + 1), [
        rect_transform(tl, (0.5, 1), [0, -k * (ROW_H + GAP)], [0, ROW_H], anchor_max=(1, 1)),
        image(style.BUTTON, body.sprites.rounded(width, ROW_H, 8)) | {"border": 8},
        {"kind": "Button"},
        {"kind": "butonclick"},
    ], [obj("Text", [stretch((12, 0, 8, 0)), text("", 15, style.TEXT, style.FONT, "middle_left")])])


def objects(body):
    tl, m = style.TOP_LEFT, style.MARGIN
    n = sum(len(b.parts) for b in body.bodies())  # both models together are the longest part list
    inner = W - 32
    list_h = H - 116
    content_h = n * (ROW_H + GAP) - GAP
    items = [LIST + "/Viewport/Content/Suggestion (%d)" % (k + 1) for k in range(n)]
    def across(y, h):
        return narrow.box(*narrow.full(16), *narrow.from_top(y, h))

    panel = obj("Search", [
        rect_transform(tl, tl, [m, -m], [W, H]),
        image(style.PANEL, body.sprites.rounded(W, H, 14)),
        slide("SlideOut", [m, -m], [-W - 40, -m], False),
        # On a narrow screen: over the model's area, between the operation row and the sheet.
        narrow.box(*narrow.FREE, slides=[("SlideOut", (0, 0), (-narrow.AWAY, 0))], **narrow.rounded(body, 14)),
        {"kind": "bo", "mainInputField": FIELD, "items": items},
    ], [
        obj("SearchTitle", [rect_transform(tl, tl, [16, -12], [inner, 26]), across(-12, 26),
                            text("Find a part by name", 17, style.TEXT, style.FONT_BOLD, "middle_left")]),
        obj("InputField", [
            rect_transform(tl, tl, [16, -46], [inner, 44]),
            image([0.08, 0.10, 0.14, 1], body.sprites.rounded(inner, 44, 10)),
            across(-46, 44) | {"sprite": body.sprites.rounded(64, 44, 10), "sprite_border": 10},
            {"kind": "InputField", "text_component": FIELD + "/Typed", "placeholder": FIELD + "/Placeholder"},
        ], [
            obj("Placeholder", [stretch((12, 0, 12, 0)),
                                text("Type the beginning of a name", 15, style.TEXT_DIM, style.FONT, "middle_left")]),
            obj("Typed", [stretch((12, 0, 12, 0)), text("", 16, style.TEXT, style.FONT, "middle_left")]),
        ]),
        obj("List", [
            rect_transform(tl, tl, [16, -100], [inner, list_h]),
            narrow.box(*narrow.full(16), (0, 12), (1, -100)),
            {"kind": "ScrollRect", "content": LIST + "/Viewport/Content", "viewport": LIST + "/Viewport",
             "vertical": True, "horizontal": False},
        ], [
            obj("Viewport", [stretch(), image([0, 0, 0, 0])], [
                obj("Content", [rect_transform(tl, tl, [0, 0], [inner, content_h]),
                                narrow.box(*narrow.full(0), *narrow.from_top(0, content_h), pivot=(0.5, 1))],
                    [suggestion(body, k, inner) for k in range(n)]),
            ]),
        ]),
    ])
    opener = toolbar_button(body, "SearchButton", "Search", "icon_search", BUTTON_X, "Canvas", "search_", "click_")
    return [narrow.place_tool(opener, body, 0, 0), panel]


def canvas_components(body):
    return [{"kind": "search_", "SearchG": SEARCH, "ii": ICON, "c": style.TEXT, "myScrollRect": LIST}]
