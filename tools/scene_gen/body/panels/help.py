"""The help panel: 26 pages that snap into place, each a picture with a title and a
description, page marks below, and the button that opens and closes it. While it is open the
rest of the screen is dimmed and takes no touches."""

from .. import style
from ..blocks import button, image, obj, rect_transform, stretch, text
from .help_pages import PAGES

PANEL = "Canvas/helppanel"
BOX = PANEL + "/HelpBox"
PW, PH = 1000, 640
PIC_W, PIC_H = 576, 324
MARK = 12


def picture(n, version):
    return "help/page_%02d_%s" % (n + 1, version)


def objects(body):
    c, m = (0.5, 0.5), style.MARGIN
    top = (0.5, 1)
    pages = [obj("Page %d" % (i + 1), [rect_transform(c, c, [0, 0], [PIC_W, PIC_H]),
                                       image([1, 1, 1, 1], picture(i, "dark"), raycast=True)])
             for i in range(len(PAGES))]
    marks_w = len(PAGES) * (MARK + 6) - 6
    marks = [obj("Mark %d" % (i + 1), [rect_transform((0, 0.5), (0, 0.5), [i * (MARK + 6), 0], [MARK, MARK]),
                                       image(style.TEXT, body.sprites.icon("mark_ring", MARK), raycast=False)])
             for i in range(len(PAGES))]
    arrow = lambda name, label, x: obj(name, [
        rect_transform(top, top, [x, -60 - PIC_H / 2 + 24], [56, 56]),
        image(style.BUTTON, body.sprites.rounded(56, 56, 28)),
        {"kind": "Button"},
    ], [obj(name + " label", [stretch(), text(label, 26, style.TEXT, style.FONT_BOLD, "middle_center")])])
    info_w = PW - 120
    box = obj("HelpBox", [
        rect_transform(c, c, [0, 0], [PW, PH]),
        image(style.PANEL[:3] + [0.98], body.sprites.rounded(PW, PH, 16)),  # nearly opaque: it covers the model
    ], [
        obj("HelpCaption", [rect_transform((0, 1), (0, 1), [28, -18], [400, 30]),
                            text("HELP", 15, style.TEXT_DIM, style.FONT_BOLD, "middle_left")]),
        obj("HelpClose", [rect_transform((1, 1), (1, 1), [-16, -14], [110, 40]),
                          image(style.BUTTON, body.sprites.rounded(110, 40, 10)),
                          button("Game", "helpscript", "click")],
            [obj("HelpClose label", [stretch(), text("Close", 16, style.TEXT, style.FONT, "middle_center")])]),
        obj("HelpPages", [
            rect_transform(top, top, [0, -60], [PIC_W, PIC_H]),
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
        ], [obj("Pages", [rect_transform(c, c, [0, 0], [PIC_W, PIC_H])], pages)]),
        arrow("HelpPrev", "\u2039", -PIC_W / 2 - 56),
        arrow("HelpNext", "\u203a", PIC_W / 2 + 56),
        obj("PageMarks", [rect_transform(top, top, [-marks_w / 2 + MARK / 2, -60 - PIC_H - 18], [marks_w, MARK])], marks),
        obj("HelpTitle", [rect_transform(top, top, [0, -60 - PIC_H - 40], [info_w, 34]),
                          text(PAGES[0][0], 24, style.TEXT, style.FONT_BOLD, "middle_center")]),
        obj("HelpText", [rect_transform(top, top, [0, -60 - PIC_H - 82], [info_w, 150]),
                         {"kind": "ScrollRect", "content": BOX + "/HelpText/Content", "vertical": True, "horizontal": False}], [
            obj("Content", [rect_transform((0, 1), (0, 1), [0, 0], [info_w, 150]),
                            text(PAGES[0][1], 17, [0.86, 0.89, 0.92, 1], style.FONT, "upper_center", 1.15)]),
        ]),
        # Reads the page's description aloud.
        obj("audio121", [rect_transform((0, 1), (0, 1), [24, -60 - PIC_H - 40], [34, 34]),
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
    ], [obj("HelpButton label", [stretch((12, 0, 8, 0)), text("Help", 15, style.TEXT, style.FONT, "middle_left")])])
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
