"""The languages: the toggle beside the search button ("language_BG"), the panel of six
language buttons that slides in beside it, and the label table on "Canvas" with the font of
each language."""

from .. import narrow, paths, style
from ..blocks import button, image, obj, rect_transform, slide, stretch, text
from .search import BUTTON_W as SEARCH_W, BUTTON_X as SEARCH_X, ROW_Y, toolbar_button

PANEL = "Canvas/LanguagePanel"
TOGGLE = "Canvas/language_BG"
BUTTON_W = 146
BUTTON_X = SEARCH_X + SEARCH_W + 10
PANEL_X = BUTTON_X + BUTTON_W + 10

# The label font of each language id (the Hindi labels take the "hindikruti" font instead).
FONTS = ["DejaVu Sans", "DejaVu Sans", "DejaVu Sans", "Noto Sans CJK SC", "DejaVu Sans", "DejaVu Sans"]
HINDI_FONT = "hindikruti"
# Each language's button shows its own name in its own script.
LANGUAGES = [("English", "DejaVu Sans"), ("\u0939\u093f\u0928\u094d\u0926\u0940", "Lohit Devanagari"),
             ("Deutsch", "DejaVu Sans"), ("\u4e2d\u6587", "Noto Sans CJK SC"), ("Espa\u00f1ol", "DejaVu Sans"),
             ("Fran\u00e7ais", "DejaVu Sans")]
LABELS = ["X-ray", "X-ray others", "Hide", "Hide others"]  # in the table's column order

BW, BH, GAP, PAD = 180, 38, 6, 10
NARROW_Y = narrow.M + narrow.CELL_H + narrow.GAP - 4
NARROW_H = 2 * narrow.CELL_H + narrow.GAP + 8
NBH = (NARROW_H - 2 * PAD - GAP) / 2


def objects(body):
    bl, tl = style.BOTTOM_LEFT, style.TOP_LEFT
    w = BW + 2 * PAD
    h = len(LANGUAGES) * (BH + GAP) - GAP + 2 * PAD
    buttons = []
    for i, (name, font) in enumerate(LANGUAGES):
        buttons.append(obj("Language %d" % i, [
            rect_transform(tl, tl, [PAD, -PAD - i * (BH + GAP)], [BW, BH]),
            image(style.BUTTON, body.sprites.rounded(BW, BH, 9)),
            button(PANEL + "/Language %d" % i, "languag_btnClick", "on_click"),
            {"kind": "languag_btnClick", "ID": i},
            # Three by two on a narrow screen.
            narrow.box(*narrow.columns(i % 3, 1, 3, PAD), *narrow.from_top(-PAD - i // 3 * (NBH + GAP), NBH),
                       **narrow.rounded(body, 9)),
        ], [obj("Language %d label" % i, [stretch((14, 0, 8, 0)), text(name, 16, style.TEXT, font, "middle_left"),
                                          narrow.box((0, 4), (1, -4), (0, 0), (1, 0), alignment="middle_center")])]))
    panel = obj("LanguagePanel", [
        rect_transform(bl, bl, [PANEL_X, ROW_Y], [w, h]),
        image(style.PANEL, body.sprites.rounded(w, h, 12)),
        slide("SlideOut", [PANEL_X, ROW_Y], [-w - 40, ROW_Y], False),
        # On a narrow screen: over the tools' upper rows, clear of its toggle in the lowest.
        narrow.box(*narrow.full(), *narrow.from_bottom(NARROW_Y, NARROW_H),
                   slides=[("SlideOut", (0, 0), (-narrow.AWAY, 0))], **narrow.rounded(body, 12)),
    ], buttons)
    toggle = toolbar_button(body, "language_BG", "Language", "icon_language", BUTTON_X, TOGGLE, "language_seting",
                            "click", BUTTON_W)
    toggle["components"].append({"kind": "language_seting", "Language_g": PANEL, "ii": TOGGLE + "/language_BG icon",
                                 "c": style.TEXT})
    return [panel, narrow.place_tool(toggle, body, 1, 0)]


def canvas_components(body):
    ops = paths.OPS
    return [{"kind": "maltylanguage", "font": FONTS, "hindikruti": HINDI_FONT,
             "lebles": ["%s/%s/%s label" % (ops, op, op) for op in LABELS],
             "objnametxt": paths.TITLE, "objinfo": paths.CONTENT}]
