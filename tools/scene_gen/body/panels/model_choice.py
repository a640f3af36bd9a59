"""The model-sex choice "MF": two buttons above the display tools that show the male or the
female model, highlight the chosen one, swap the whole-body groups and the reproductive-system
layer icon, and rename the layer groups that differ between the models."""

from .. import model, narrow, style
from ..blocks import image, obj, rect_transform, stack, stretch, text, text_fit
from .display_tools import GAP, ROW_Y
from .layers import BUTTON_H, BUTTON_W, REPRODUCTIVE, URINARY, button_path
from .search import SEARCH
from .toolbar import TH, TW

MF = "Canvas/MF"
BOTTOM_RIGHT = (1, 0)
PAD = 5  # the dark bar around the two buttons, so a white one shows on a white background


def choice(body, name, label, icon, x, method):
    br = BOTTOM_RIGHT
    o = obj(name, [
        rect_transform(br, br, [x - PAD, PAD], [TW, TH]),
        image([1, 1, 1, 1], body.sprites.rounded(TW, TH, 12)),
        # The search then offers the names of the model now shown.
        {"kind": "Button", "on_click": [{"target": MF, "kind": "Malefemalescript", "method": method},
                                        {"target": SEARCH, "kind": "bo", "method": "change", "arg": "G_iseo"}]},
        text_fit([MF + "/" + name + "/" + name + " label"], width=True, height=False),
        narrow.box(*narrow.columns(0 if name == "MaleButton" else 1, 1, 2, PAD), (0, PAD), (1, -PAD),
                   fit_width=False, **narrow.rounded(body, 12)),
    ], [
        obj(name + " icon", [rect_transform((0, 0.5), (0, 0.5), [12, 0], [24, 24]),
                             image(style.LAYER_TEXT, body.sprites.icon(icon), raycast=False)]),
        obj(name + " label", [stretch((44, 0, 8, 0)), text(label, 15, style.LAYER_TEXT, style.FONT_BOLD, "middle_left")]),
    ])
    narrow.place_parts(o)
    return o


def objects(body):
    fields = {"kind": "Malefemalescript", "Male": model.MODELS + "/Male", "FeMale": model.MODELS + "/FeMale",
              "mi": MF + "/MaleButton", "fi": MF + "/FemaleButton"}
    children = [choice(body, "MaleButton", "Male", "icon_male", -(TW + GAP), "M")]
    if body.female:
        children.append(choice(body, "FemaleButton", "Female", "icon_female", 0, "F"))
        fields.update({
            "Malemasal": body.group_holder, "FeMalemasal": body.female.group_holder,
            "s1": body.sprites.badge(BUTTON_W, BUTTON_H, 8, "icon_male"),
            "s2": body.sprites.badge(BUTTON_W, BUTTON_H, 8, "icon_female"),
            "male_fe_oganicon_levelpan": button_path(body, REPRODUCTIVE),
            "male_fe_oganicon_levelpankidny": button_path(body, URINARY)})
    else:
        # One model: the female button is not offered, and the choice acts on stand-ins.
        children += [obj("FemaleButton", [image([0, 0, 0, 0], raycast=False)], active=False),
                     obj("No female model"),
                     obj("Unused layer button", [image([0, 0, 0, 0], raycast=False),
                                                 {"kind": "layer_show_hide", "objname1": ""}], active=False)]
        fields.update({"Malemasal": body.model_name, "FeMalemasal": MF + "/No female model",
                       "male_fe_oganicon_levelpan": MF + "/Unused layer button",
                       "male_fe_oganicon_levelpankidny": MF + "/Unused layer button"})
    w, h = 2 * TW + GAP + 2 * PAD, TH + 2 * PAD
    return [obj("MF", [rect_transform(BOTTOM_RIGHT, BOTTOM_RIGHT, [-style.MARGIN + PAD, ROW_Y + TH + GAP - PAD], [w, h]),
                       image(style.PANEL, body.sprites.rounded(w, h, 15)), fields,
                       # The right-hand button first: a label that widens its button pushes the
                       # other one left, and the bar grows to hold both.
                       stack("left", [MF + "/FemaleButton", MF + "/MaleButton"]), mf_narrow(body)], children)]


def mf_narrow(body):
    """Two cells of the tools' top row on a narrow screen, with the bar around them."""
    (lf, lo), (rf, ro) = narrow.columns(3, 2)
    y = narrow.M + 2 * (narrow.CELL_H + narrow.GAP)
    return narrow.box((lf, lo - PAD), (rf, ro + PAD), (0, y - PAD), (0, y + narrow.CELL_H + PAD),
                      **narrow.rounded(body, 15))
