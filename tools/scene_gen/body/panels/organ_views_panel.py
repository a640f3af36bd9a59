"""The organ-views panel "Views_select2": one button per organ view, bound to the organ view
switcher, and the row of brain model choices. The organ view menu button slides it in; it
leaves when a view is chosen. Also the view's title above the model."""

from .. import model, narrow, organ_views, style
from ..blocks import button, image, narrow as narrow_layout, obj, rect_transform, slide, stretch, text

PANEL = "Canvas/Views_select2"
# The view's title above the model: shown by a view's button before its handler writes it, put
# away by the body choices of the main view menu and by the vertebra, which has no title.
TITLE = "Canvas/panentnametxt"
SHOW_TITLE, HIDE_TITLE = (TITLE, "SetActive", "activate"), (TITLE, "SetActive", "deactivate")
BW, BH, GAP, PAD, CAP = 126, 46, 10, 16, 40
COLUMNS = 6
# Wide enough to cover the main view menu, which stays on screen beneath it until a view is chosen.
W, H = 2 * PAD + COLUMNS * BW + (COLUMNS - 1) * GAP, 324
CENTRE_OFFSET = [0, 20]  # where the main view menu stands
# On a narrow screen: three columns, the brain choices two by two, as wide as the view menu's
# narrow form and taller, so that it still covers it.
NCOLUMNS = 3
NW = narrow.INNER
NBW = (NW - 2 * PAD - (NCOLUMNS - 1) * GAP) / NCOLUMNS
NBRAIN_W = (NW - 2 * PAD - GAP) / 2

# Label and handler of each button, in reading order.
VIEWS = [("Brain", "G_colorf"), ("Heart", "hart"), ("Eye", "eyea"), ("Colon", "colon_f"),
         ("Liver", "liver_crossf"), ("Pancreas", "pancer_F"), ("Stomach", "Stomach__img_Stomach_F"),
         ("Villi", "smallvillif"), ("Breast", "breast"), ("Kidney", "kidny"), ("Ear", "ear"),
         ("Alveoli", "Alveoli_"), ("Teeth", "TEETH"), ("Last section", "DigestiveSystem_F")]
# The brain choices: each shows its model, then opens the brain view.
BRAIN_CHOICES = [("One colour", "lodescene1"), ("Lobes", "lodescene2"), ("Right half", "lodescene3"),
                 ("Hindbrain", "lodescene4")]


def view_button(body, label, methods, at, narrow_at, w=BW, narrow_w=NBW):
    tl = style.TOP_LEFT
    name = "View " + label
    return obj(name, [
        rect_transform(tl, tl, at, [w, BH]),
        image(style.BUTTON, body.sprites.rounded(w, BH, 9)),
        narrow_layout(tl, tl, narrow_at, [narrow_w, BH], sprite=body.sprites.rounded(round(narrow_w), BH, 9)),
        {"kind": "Button", "on_click": [{"target": t, "kind": k, "method": m} for t, k, m in methods]},
    ], [obj(name + " label", [stretch(), text(label, 16, style.TEXT, style.FONT, "middle_center")])])


def objects(body):
    if not getattr(body, "views", None):
        return []
    tl, centre = style.TOP_LEFT, (0.5, 0.5)
    buttons = []

    def places(i):
        return ([PAD + i % COLUMNS * (BW + GAP), -CAP - i // COLUMNS * (BH + GAP)],
                [PAD + i % NCOLUMNS * (NBW + GAP), -CAP - i // NCOLUMNS * (BH + GAP)])

    for i, (label, method) in enumerate(VIEWS):
        buttons.append(view_button(body, label, [SHOW_TITLE, (PANEL, "View_select", method)], *places(i)))
    # The vertebra model takes the place of the skeleton; the panel leaves as after a view.
    buttons.append(view_button(body, "Vertebra", [HIDE_TITLE, (PANEL, "View_select", "alld"), (PANEL, "Script_vertibra", "click"),
                                                  (PANEL, "View_select", "out_Anim")], *places(len(VIEWS))))
    rows = (len(VIEWS) + 1 + COLUMNS - 1) // COLUMNS
    brain_y = -CAP - rows * (BH + GAP) - 28
    nrows = (len(VIEWS) + 1 + NCOLUMNS - 1) // NCOLUMNS
    nbrain_y = -CAP - nrows * (BH + GAP) - 20
    nbrain_h = 24 + 2 * BH + GAP
    nh = -nbrain_y + nbrain_h + PAD
    choices = [view_button(body, label, [SHOW_TITLE, (PANEL, "Viewscene_Script", method), (PANEL, "View_select", "G_colorf")],
                           [PAD + i * (BW + GAP), -24], [PAD + i % 2 * (NBRAIN_W + GAP), -24 - i // 2 * (BH + GAP)],
                           narrow_w=NBRAIN_W)
               for i, (label, method) in enumerate(BRAIN_CHOICES)]
    brain_row = obj("Brain choices", [rect_transform(tl, tl, [0, brain_y], [W, 24 + BH]),
                                      narrow_layout(tl, tl, [0, nbrain_y], [NW, nbrain_h])], [
        obj("Brain choices caption", [rect_transform(tl, tl, [PAD + 16, 0], [W - 2 * PAD, 20]),
                                      narrow_layout(tl, tl, [PAD + 16, 0], [NW - 2 * PAD - 16, 20]),
                                      text("BRAIN MODEL  \u00b7  then shown as the brain view", 12, style.TEXT_DIM, style.FONT,
                                           "middle_left")]),
        # The marker that turns white once a model is chosen.
        obj("Brain choices marker", [rect_transform(tl, tl, [PAD, -5], [10, 10]),
                                     image(style.ACCENT, body.sprites.rounded(10, 10, 5), raycast=False)]),
        *choices])
    views = organ_views
    return [
        obj("panentnametxt", [rect_transform((0.5, 1), (0.5, 1), [0, -style.MARGIN], [480, 40]),
                              # Under the parent-name panel and the home button on a narrow screen.
                              narrow.box(*narrow.full(), *narrow.from_top(-narrow.M - narrow.TOP_H - 8, 40)),
                              text("", 24, style.TEXT, style.FONT_BOLD, "middle_center"), {"kind": "SetActive"}],
            active=False),
        obj("Views_select2", [
            rect_transform(centre, centre, CENTRE_OFFSET, [W, H]),
            image(style.PANEL_SOLID, body.sprites.rounded(W, H, 14)),
            slide("SlideOut", CENTRE_OFFSET, [-1400, CENTRE_OFFSET[1]], False),
            narrow_layout(centre, centre, CENTRE_OFFSET, [NW, nh],
                          slides=[("SlideOut", CENTRE_OFFSET, [-narrow.AWAY, CENTRE_OFFSET[1]])],
                          sprite=body.sprites.rounded(NW, nh, 14)),
            {"kind": "View_select", "infopan": "Canvas/infopananimation", "G_main": "Game",
             "CUTS_GAMAMEOBJECT": views.view_model_paths(), "selectionmaterial": "selected", "vid": 3},
            {"kind": "Viewscene_Script",
             "Brain_color": views.path("Brain", "Brain single colour"),
             "GameBrain_color": views.ANCHORS + "/" + views.SINGLE_ANCHOR,
             "Brainmulty_color": views.path("Brain", "Brain multi colour"),
             "GameBrainmulty_color": views.ANCHORS + "/" + views.MULTI_ANCHOR,
             "paneleview": PANEL + "/Brain choices", "ii": PANEL + "/Brain choices/Brain choices marker"},
            {"kind": "Script_vertibra", "vertibrag": views.path(views.VERTEBRA), "skeleton": model.male_root("skeleton")},
        ], [obj("OrganViewsCaption", [rect_transform(tl, tl, [PAD, -10], [W - 2 * PAD, 24]),
                                      narrow_layout(tl, tl, [PAD, -10], [NW - 2 * PAD, 24]),
                                      text("ORGAN VIEWS  \u00b7  choose a model", 12, style.TEXT_DIM, style.FONT,
                                           "middle_left")]),
            *buttons, brain_row]),
    ]
