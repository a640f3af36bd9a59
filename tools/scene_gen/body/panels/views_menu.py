"""The main view menu "Views_select": on screen when the scene starts, over the model, with the
male body, the female body, the animation view and the organ view menu button ("ButtonOP")
that slides in the organ-views panel. The view menu button ("Views", in the display tools)
opens and closes it; every choice closes it."""

from .. import animation_model, model, narrow, style
from ..blocks import image, narrow as narrow_layout, obj, rect_transform, slide, stack, stretch, text, text_fit
from . import animation, organ_views_panel
from .display_tools import TOOLS, VIEWS_ICON

MENU = "Canvas/Views_select"
CW, CH, GAP, PAD, CAP = 184, 150, 14, 22, 64
ICON = 44
# On a narrow screen: two by two, as wide as the narrowest canvas's row.
NW = narrow.INNER
NPAD, NGAP, NCH = 16, 12, 140
NCW = (NW - 2 * NPAD - NGAP) / 2

VIEWS = organ_views_panel.PANEL
# A body or the animation view puts away any organ view on screen, and its title.
LEAVE_VIEWS = [(VIEWS, "View_select", "alld"), organ_views_panel.HIDE_TITLE]

CHOICES = [
    # (object, title, caption, icon, bindings)
    ("MaleChoice", "Male body", "Bones, organs and the\nreproductive system", "icon_male",
     [(MENU, "organ_viewselect", "G_colorf"), *LEAVE_VIEWS]),
    ("FemaleChoice", "Female body", "Bones, organs, breasts and\nthe reproductive system", "icon_female",
     [(MENU, "organ_viewselect", "G_maltycolorf"), *LEAVE_VIEWS]),
    ("AnimationChoice", "Animation", "The skeleton walking\nand running", "icon_turn",
     [(MENU, "organ_viewselect", "G_animationf"), *LEAVE_VIEWS]),
    # The organ views: the panel slides in, and the next whole-organ choice is allowed.
    ("ButtonOP", "Organ views", "Brain, heart, eye and\ncross-sections", "icon_views",
     [("Canvas/Views_select/ButtonOP", "viewoptionsel", "click"), (VIEWS, "View_select", "viewselectdouble")]),
]


def on_click(name, bindings):
    calls = [{"target": t, "kind": k, "method": m} for t, k, m in bindings]
    if name == "AnimationChoice":
        calls += animation.ENTER_EXTRA  # the animation panel in, the still model out
    return {"kind": "Button", "on_click": calls}


def card(body, i, name, title, caption, icon, bindings):
    tl = style.TOP_LEFT
    return obj(name, [
        rect_transform(tl, tl, [PAD + i * (CW + GAP), -CAP], [CW, CH]),
        # Two by two on a narrow screen.
        narrow_layout(tl, tl, [NPAD + i % 2 * (NCW + NGAP), -CAP - i // 2 * (NCH + NGAP)], [NCW, NCH],
                      sprite=body.sprites.rounded(round(NCW), NCH, 12)),
        image(style.BUTTON, body.sprites.rounded(CW, CH, 12)),
        on_click(name, bindings),
        # Title and caption grow with the least text size; the card grows to hold them.
        stack("down", [MENU + "/" + name + "/" + name + " title", MENU + "/" + name + "/" + name + " caption"]),
    ], [
        obj(name + " icon", [rect_transform((0.5, 1), (0.5, 1), [0, -16], [ICON, ICON]),
                             image(style.ACCENT, body.sprites.icon(icon), raycast=False)]),
        obj(name + " title", [rect_transform((0.5, 1), (0.5, 1), [0, -68], [CW - 16, 26]),
                              narrow_layout((0.5, 1), (0.5, 1), [0, -64], [NCW - 12, 26]),
                              text(title, 18, style.TEXT, style.FONT_BOLD, "middle_center"), text_fit()]),
        obj(name + " caption", [rect_transform((0.5, 1), (0.5, 1), [0, -96], [CW - 16, 44]),
                                narrow_layout((0.5, 1), (0.5, 1), [0, -90], [NCW - 12, 46]),
                                text(caption, 12, style.TEXT_DIM, style.FONT, "upper_center"), text_fit()]),
    ])


def objects(body):
    views = getattr(body, "views", None)
    choices = [c for c in CHOICES if (body.female or c[0] != "FemaleChoice") and (views or c[0] != "ButtonOP")]
    if not views:  # a body without organ views has no organ views to put away
        choices = [(n, t, cap, i, [b for b in bs if b not in LEAVE_VIEWS]) for n, t, cap, i, bs in choices]
    w = 2 * PAD + len(choices) * CW + (len(choices) - 1) * GAP
    h = CAP + CH + PAD
    rows = (len(choices) + 1) // 2
    nw, nh = NW, CAP + rows * NCH + (rows - 1) * NGAP + NPAD
    centre = (0.5, 0.5)
    cards = [card(body, i, *c) for i, c in enumerate(choices)]
    for organs in (c for c in cards if c["name"] == "ButtonOP"):
        organs["components"].append({"kind": "viewoptionsel", "VMA": model.VIEW, "mf": "Canvas/MF",
                                     "skeleton3d": TOOLS, "ii": MENU + "/ButtonOP/ButtonOP icon"})
    return [obj("Views_select", [
        rect_transform(centre, centre, [0, 20], [w, h]),
        image(style.PANEL, body.sprites.rounded(w, h, 14)),
        # Away below the screen however tall the canvas is: the scaler keeps the short side,
        # so a 4:3 screen's canvas is taller than the reference, an upright phone's far taller.
        slide("SlideOut", [0, 20], [0, -(style.CANVAS_W + h) / 2 - 40], True, 0.35),
        narrow_layout(centre, centre, [0, 20], [nw, nh], slides=[("SlideOut", [0, 20], [0, -(2 * style.CANVAS_W + nh) / 2])],
                      sprite=body.sprites.rounded(nw, nh, 14)),
        {"kind": "organ_viewselect", "mf": "Canvas/MF", "G_main": "Game", "G_V": model.VIEW,
         "materialmaltycolor": [], "colortrxture": [], "selectionmaterial": "selected",
         "Gameobj_Animation_movetransform": animation_model.ROOT},
        # The cards side by side, one height: the menu grows as far as its tallest card did.
        stack("right", [MENU + "/" + c[0] for c in choices], even=True),
    ], [
        obj("ViewsTitle", [rect_transform((0, 1), (0, 1), [PAD, -18], [w - 2 * PAD, 28]),
                           narrow_layout((0, 1), (0, 1), [NPAD, -18], [nw - 2 * NPAD, 28]),
                           text("Choose what to explore", 21, style.TEXT, style.FONT_BOLD, "middle_left")]),
        *cards,
    ])]


def canvas_components(body):
    return [{"kind": "viewscript", "mf": "Canvas/MF", "skeleton3d": TOOLS, "ii": VIEWS_ICON, "c": style.TEXT}]
