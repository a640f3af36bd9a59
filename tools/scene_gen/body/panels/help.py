"""The help panel: 26 pages that snap into place, each a picture with a title and a
description, page marks below, and the button that opens and closes it. While it is open the
rest of the screen is dimmed and takes no touches."""

from .. import narrow, style
from ..blocks import button, image, narrow as narrow_layout, obj, rect_transform, stretch, text
from .help_pages import PAGES

PANEL = "Canvas/helppanel"
BOX = PANEL + "/HelpBox"
PW, PH = 1000, 640
PIC_W, PIC_H = 576, 324
MARK = 12
# On a narrow screen: a box for the narrowest canvas, the picture across it, the arrows below.
NW = narrow.INNER
NPIC_W = NW - 32
NPIC_H = round(NPIC_W * PIC_H / PIC_W)
NMARK, NMARK_GAP = 8, 4
NTOP = -58                                 # the picture's top
NMARKS_Y = NTOP - NPIC_H - 12
NTITLE_Y = NMARKS_Y - 16
NTEXT_Y, NTEXT_H = NTITLE_Y - 40, 150
NARROWS = 56
NH = -NTEXT_Y + NTEXT_H + 12 + NARROWS + 12


def picture(n, version):
    return "help/page_%02d_%s" % (n + 1, version)


def objects(body):
    c, m = (0.5, 0.5), style.MARGIN
    top = (0.5, 1)
    pages = [obj("Page %d" % (i + 1), [rect_transform(c, c, [0, 0], [PIC_W, PIC_H]),
                                       image([1, 1, 1, 1], picture(i, "dark"), raycast=True),
                                       narrow_layout(c, c, [0, 0], [NPIC_W, NPIC_H])])
             for i in range(len(PAGES))]
    marks_w = len(PAGES) * (MARK + 6) - 6
    nmarks_w = len(PAGES) * (NMARK + NMARK_GAP) - NMARK_GAP
    left = (0, 0.5)
    marks = [obj("Mark %d" % (i + 1), [rect_transform(left, left, [i * (MARK + 6), 0], [MARK, MARK]),
                                       image(style.TEXT, body.sprites.icon("mark_ring", MARK), raycast=False),
                                       narrow_layout(left, left, [i * (NMARK + NMARK_GAP), 0], [NMARK, NMARK])])
             for i in range(len(PAGES))]
    bottom = (0.5, 0)
    arrow = lambda name, label, x, nx: obj(name, [
        rect_transform(top, top, [x, -60 - PIC_H / 2 + 24], [56, 56]),
        narrow_layout(bottom, bottom, [nx, 12], [NARROWS, NARROWS]),
        image(style.BUTTON, body.sprites.rounded(56, 56, 28)),
        {"kind": "Button"},
    ], [obj(name + " label", [stretch(), text(label, 26, style.TEXT, style.FONT_BOLD, "middle_center")])])
    info_w = PW - 120
    box = obj("HelpBox", [
        rect_transform(c, c, [0, 0], [PW, PH]),
        image(style.PANEL[:3] + [0.98], body.sprites.rounded(PW, PH, 16)),  # nearly opaque: it covers the model
        narrow_layout(c, c, [0, 0], [NW, NH], sprite=body.sprites.rounded(NW, NH, 16)),
    ], [
        obj("HelpCaption", [rect_transform((0, 1), (0, 1), [28, -18], [400, 30]),
                            narrow_layout((0, 1), (0, 1), [20, -16], [200, 30]),
                            text("HELP", 15, style.TEXT_DIM, style.FONT_BOLD, "middle_left")]),
        obj("HelpClose", [rect_transform((1, 1), (1, 1), [-16, -14], [110, 40]),
                          narrow_layout((1, 1), (1, 1), [-12, -10], [96, 38]),
                          image(style.BUTTON, body.sprites.rounded(110, 40, 10)),
                          button("Game", "helpscript", "click")],
            [obj("HelpClose label", [stretch(), text("Close", 16, style.TEXT, style.FONT, "middle_center")])]),
        obj("HelpPages", [
            rect_transform(top, top, [0, -60], [PIC_W, PIC_H]),
            # Before the pager, which spaces its pages by this view's width as it starts.
            narrow_layout(top, top, [0, NTOP], [NPIC_W, NPIC_H]),
            image([0, 0, 0, 0.35]),
            {"kind": "ScrollRect", "content": BOX + "/HelpPages/Pages", "horizontal": True, "vertical": False,
             "inertia": False},
            {"kind": "ScrollSnapRect", "prevButton": BOX + "/HelpPrev", "nextButton": BOX + "/HelpNext",
             "prevButtonTem": BOX + "/HelpPrev", "nextButtonTem": BOX + "/HelpNext",
             "unselectedPage": body.sprites.icon("mark_ring", MARK), "selectedPage": body.sprites.icon("mark_dot", MARK),
             "pageSelectionIcons": BOX + "/PageMarks",
             "Audioicon": BOX + "/audio121", "audic": BOX + "/audio121",
             "oname": [t for t, _ in PAGES], "info": [d for _, d in PAGES],
             "objname": BOX + "/HelpTitle", "infoname": BOX + "/HelpText/Content",
             "colorsel": style.TEXT, "myScrollRect": BOX + "/HelpText"},
        ], [obj("Pages", [rect_transform(c, c, [0, 0], [PIC_W, PIC_H]), narrow_layout(c, c, [0, 0], [NPIC_W, NPIC_H])],
                pages)]),
        arrow("HelpPrev", "\u2039", -PIC_W / 2 - 56, -NARROWS / 2 - 8),
        arrow("HelpNext", "\u203a", PIC_W / 2 + 56, NARROWS / 2 + 8),
        obj("PageMarks", [rect_transform(top, top, [-marks_w / 2 + MARK / 2, -60 - PIC_H - 18], [marks_w, MARK]),
                          narrow_layout(top, top, [0, NMARKS_Y], [nmarks_w, NMARK])], marks),
        obj("HelpTitle", [rect_transform(top, top, [0, -60 - PIC_H - 40], [info_w, 34]),
                          narrow_layout(top, top, [0, NTITLE_Y], [NW - 40, 34], font_size=20),
                          text(PAGES[0][0], 24, style.TEXT, style.FONT_BOLD, "middle_center")]),
        obj("HelpText", [rect_transform(top, top, [0, -60 - PIC_H - 82], [info_w, 150]),
                         narrow_layout(top, top, [0, NTEXT_Y], [NW - 40, NTEXT_H]),
                         {"kind": "ScrollRect", "content": BOX + "/HelpText/Content", "vertical": True, "horizontal": False}], [
            obj("Content", [rect_transform((0, 1), (0, 1), [0, 0], [info_w, 150]),
                            narrow_layout((0, 1), (0, 1), [0, 0], [NW - 40, NTEXT_H], font_size=15),
                            text(PAGES[0][1], 17, [0.86, 0.89, 0.92, 1], style.FONT, "upper_center", 1.15)]),
        ]),
        # Reads the page's description aloud.
        obj("audio121", [rect_transform((0, 1), (0, 1), [24, -60 - PIC_H - 40], [34, 34]),
                         narrow_layout((0, 0), (0, 0), [20, 12 + (NARROWS - 36) / 2], [36, 36]),
                         image(style.TEXT, body.sprites.icon("icon_read_aloud", 34)),
                         button(BOX + "/audio121", "tts_forscroll", "play"),
                         {"kind": "tts_forscroll", "Audioicon1": BOX + "/audio121", "Audioiobj": BOX + "/audio121",
                          "contant": BOX + "/HelpText/Content", "c": style.TEXT}]),
    ])
    panel = obj("helppanel", [stretch(), image([0, 0, 0, 0.55])], [box], active=False)
    opener = obj("HelpButton", [
        rect_transform(style.BOTTOM_LEFT, style.BOTTOM_LEFT, [m + 124 + 10, m + 2 * (46 + 10)], [124, 46]),
        image(style.PANEL, body.sprites.rounded(124, 46, 12)),
        button("Game", "helpscript", "click"),
        narrow.cell(2, 0, **narrow.rounded(body, 12)),
    ], [obj("HelpButton label", [stretch((12, 0, 8, 0)), text("Help", 15, style.TEXT, style.FONT, "middle_left"),
                                 # No icon: the whole cell.
                                 narrow.box((0, 2), (1, -2), (0, 0), (1, 0), alignment="middle_center")])])
    return [opener, panel]


def follow_background(objects):
    """Once the scene has a background switch, each page shows the picture made for the
    background on screen."""
    def walk(o, path):
        here = path + o["name"]
        yield o, here
        for c in o.get("children", []):
            yield from walk(c, here + "/")
    found = [p for root in objects for o, p in walk(root, "") if any(c["kind"] == "background" for c in o["components"])]
    if not found:
        return
    for root in objects:
        for o, p in walk(root, ""):
            if p.startswith(BOX + "/HelpPages/Pages/Page "):
                n = int(o["name"].split()[-1]) - 1
                o["components"].append({"kind": "helpimgauto", "sprBlack": picture(n, "light"),
                                        "sprWhite": picture(n, "dark"), "Bgvhange": found[0]})


def game_components(body):
    return [{"kind": "helpscript", "helppanel": PANEL, "Helpg": "Canvas/HelpButton", "G": "Canvas/Hint",
             "c": style.PANEL, "sel": [0, 0.55, 0.75, 1]}]
