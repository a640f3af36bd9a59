"""Drawing and sharing: the tools toggle of the main interface with its panel (Draw, Capture,
Recommend), and the drawing screen.

The drawing screen is an interface root of its own ("DrawingCanvas", drawn over "Canvas"),
because entering drawing mode hides the whole main interface ("Canvas") and shows this one.
Its panel is named "drawingpanel": selectable parts ignore presses while it is up. The
drawing component itself sits on the camera, which it draws after.
"""

from .. import narrow, paths, style
from ..blocks import button, image, obj, rect_transform, stack, stretch, text, text_fit
from . import share

ROOT = "DrawingCanvas"
PANEL = ROOT + "/drawingpanel"
BAR = PANEL + "/DrawBar"
SWATCHES_ROW = BAR + "/DrawColours"
WATERMARK = ROOT + "/watermark"
TOGGLE = "Canvas/DrawToggle"
TOOLS = "Canvas/DrawTools"

TW, TH = 124, 46   # the toggle, as the toolbar's buttons
AW, AH = 96, 40    # buttons of the tools panel and the drawing screen
SWATCH = 40

# The colour buttons: object, method, colour shown (the stroke colour it gives).
SWATCHES = [("OrangeButton", "colororange", [255 / 255, 130 / 255, 0, 1]),
            ("GreenButton", "colorogreen", [200 / 255, 1, 0, 1]),
            ("PinkButton", "colorpink", [1, 0, 250 / 255, 1])]

KEYS_HINT = "Drag to draw  \u00b7  1 2 3 stroke size  \u00b7  Q E A S D colours  \u00b7  Space clears"


def camera_components():
    """The drawing component, on the camera it draws after."""
    return [{"kind": "OnScreenDrawing", "lineColor": SWATCHES[0][2],
             "drowpanel": PANEL, "drowdownpanel": SWATCHES_ROW, "mainpanel": "Canvas", "watermark": WATERMARK}]


def label_button(body, name, label, w, h, calls, anchor=style.BOTTOM_LEFT, pos=(0, 0), fill=style.BUTTON, parent=None,
                 narrow_at=None):
    """A button with a centred label; under `parent` (its path) it widens to hold its label.
    `narrow_at`, if given, is its placing on a narrow canvas."""
    fit = [text_fit([parent + "/" + name + "/" + name + " label"], width=True, height=False)] if parent else []
    return obj(name, [
        rect_transform(anchor, anchor, list(pos), [w, h]),
        image(fill, body.sprites.rounded(w, h, 10)),
        *([narrow_at | narrow.rounded(body, 10)] if narrow_at else []),
        {"kind": "Button", "on_click": [{"target": t, "kind": k, "method": m} for t, k, m in calls]},
        *fit,
    ], [
        obj(name + " label", [stretch((4, 0, 4, 0)), text(label, 15, style.TEXT, style.FONT, "middle_center")]),
    ])


def objects(body):
    """The toggle, at the right above the search button, and the tools panel it opens beside it."""
    br, m = (1, 0), style.MARGIN
    y = m + TH + 10
    toggle = obj("DrawToggle", [
        rect_transform(br, br, [-m, y], [TW, TH]),
        image(style.PANEL, body.sprites.rounded(TW, TH, 12)),
        {"kind": "drawbtn", "writeG": TOOLS, "ii": TOGGLE + "/DrawToggle icon"},
        button(TOGGLE, "drawbtn", "click"),
    ], [
        obj("DrawToggle icon", [rect_transform((0, 0.5), (0, 0.5), [12, 0], [24, 24]),
                                image(style.TEXT, body.sprites.icon("icon_draw"), raycast=False)]),
        obj("DrawToggle label", [stretch((44, 0, 8, 0)), text("Share", 15, style.TEXT, style.FONT, "middle_left")]),
    ])
    narrow.place_tool(toggle, body, 4, 0)
    buttons = [("DrawButton", "Draw", [(paths.CAMERA, "OnScreenDrawing", "hidek")])] + share.tool_buttons()
    # A row to the toggle's left, over the display tools while it is open: the column above the
    # toggle holds the model choice.
    bw = 110
    pw, ph = len(buttons) * (bw + 8) + 8, AH + 16
    # On a narrow screen: across the screen over the tools' second row, above the toggle.
    ny, nh = narrow.M + narrow.CELL_H + narrow.GAP, narrow.CELL_H
    n = len(buttons)
    tools = obj("DrawTools", [
        rect_transform(br, br, [-m - TW - 10, y - (ph - TH) / 2], [pw, ph]),
        image(style.PANEL, body.sprites.rounded(pw, ph, 12)),
        narrow.box(*narrow.full(), *narrow.from_bottom(ny, nh), **narrow.rounded(body, 12)),
        # A label that widens its button moves the ones after it along, and the panel grows
        # leftwards to hold them.
        stack("right"),
    ], [label_button(body, name, label, bw, AH, calls, pos=(8 + i * (bw + 8), 8), parent=TOOLS,
                     narrow_at=narrow.box(*narrow.columns(i, 1, n, 8, 8), *narrow.from_bottom((nh - AH) / 2, AH)))
        for i, (name, label, calls) in enumerate(buttons)], active=False)
    return [toggle, tools]


def _bar(body):
    draw = (paths.CAMERA, "OnScreenDrawing")
    swatches = [obj(name, [
        rect_transform(style.BOTTOM_LEFT, style.BOTTOM_LEFT, [i * (SWATCH + 10), 10], [SWATCH, SWATCH]),
        image(colour, body.sprites.rounded(SWATCH, SWATCH, 10)),
        button(paths.CAMERA, "OnScreenDrawing", method),
    ]) for i, (name, method, colour) in enumerate(SWATCHES)]
    row_w = len(SWATCHES) * (SWATCH + 10)
    actions = [("ClearButton", "Clear", [(*draw, "clarescren")]),
               ("ShareButton", "Share", [(ROOT, "screenshot", "shairescren")]),
               ("DoneButton", "Done", [(*draw, "ExitDroing")])]
    bar_w = 10 + row_w + len(actions) * (AW + 10)
    bar_h = AH + 20
    tc, m = (0.5, 1), style.MARGIN
    # On a narrow canvas the actions share what the colours leave of the narrowest screen's row.
    nw = narrow.INNER
    naw = (nw - 10 - row_w - len(actions) * 8 - 2) / len(actions)
    return obj("DrawBar", [
        rect_transform(tc, tc, [0, -m], [bar_w, bar_h]),
        image(style.PANEL, body.sprites.rounded(bar_w, bar_h, 12)),
        narrow.box(*narrow.centred(nw), *narrow.from_top(-narrow.M, bar_h), **narrow.rounded(body, 12)),
    ], [obj("DrawColours", [rect_transform(style.BOTTOM_LEFT, style.BOTTOM_LEFT, [10, 0], [row_w, bar_h])], swatches)]
       + [label_button(body, name, label, AW, AH, calls, pos=(10 + row_w + i * (AW + 10), 10),
                       narrow_at=narrow.box((0, 10 + row_w + i * (naw + 8)), (0, 10 + row_w + i * (naw + 8) + naw),
                                            *narrow.from_bottom(10, AH)))
          for i, (name, label, calls) in enumerate(actions)])


def roots(body):
    """The drawing screen: its panel, and the watermark that shared pictures carry."""
    m = style.MARGIN
    # The whole screen, so that its bar at the top and its key hint at the bottom come and go
    # together; it has no picture of its own and catches no pointer.
    panel = obj("drawingpanel", [stretch()], [
        _bar(body),
        obj("DrawKeys", [rect_transform(style.BOTTOM_CENTRE, style.BOTTOM_CENTRE, [0, 14], [520, 22]),
                         text(KEYS_HINT, 12, style.TEXT_DIM, style.FONT, "middle_center"), text_fit(),
                         narrow.box(*narrow.full(), *narrow.from_bottom(14, 48))]),
    ])
    watermark = obj("watermark", [
        rect_transform((1, 0), (1, 0), [-m, m], [360, 30]),
        narrow.box((1, -narrow.M - 320), (1, -narrow.M), *narrow.from_bottom(70, 30)),  # above the key hint
        text("Fabrica \u00b7 atlas of the human body", 16, [1, 1, 1, 0.55], style.FONT_BOLD, "middle_right"),
    ], active=False)
    return [obj(ROOT, [
        # Where the watermark and the key hint meet (a small screen), the hint rises over it.
        stack("up", [ROOT + "/watermark", PANEL + "/DrawKeys"], spacing=6, hold=False, clear=True),
        # No text under 11 pixels here either, and no smaller a unit than the main interface's
        # (upright too, so that the narrow bar is as large as the main interface's tools).
        {"kind": "Canvas", "reference_resolution": [style.CANVAS_W, style.CANVAS_H], "match": 0.5, "sort_order": 1,
         "min_scale": style.CANVAS_SCALER["min_scale"], "portrait_min_scale": style.CANVAS_SCALER["portrait_min_scale"],
         "min_text_pixels": style.CANVAS_SCALER["min_text_pixels"]},
        {"kind": "screenshot", "mainpanel": "Canvas", "droingpanel": PANEL},
    ], [watermark, panel])]
