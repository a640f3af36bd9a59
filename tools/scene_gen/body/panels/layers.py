"""The layer menu: slides in on the left when its button is pressed (the operation and parent
panels leave while it is open)."""

from .. import paths, style
from ..model import layer_label_of
from ..blocks import button, image, obj, rect_transform, slide, stretch, text


def objects(body):
    tl, m = style.TOP_LEFT, style.MARGIN
    parents = body.parents
    # A button per system, then one per parent holder.
    layer_buttons = [(layer_label_of(system), [n for s, n in parents if s == system]) for system in body.systems]
    layer_buttons += [(n, [n]) for _, n in parents]
    lw, lbh, lgap, lpad, cap = 232, 34, 6, 8, 30
    lh = cap + len(layer_buttons) * (lbh + lgap) - lgap + 2 * lpad
    layer_objects = []
    for i, (label, groups) in enumerate(layer_buttons):
        fields = {"kind": "layer_show_hide", "objname1": groups[0], "status": True}
        for k, g in enumerate(groups[1:18], start=2):
            fields["onjname_%d_" % k] = True
            fields["objname%d" % k] = g
        layer_objects.append(obj("Layer " + label, [
            rect_transform(tl, tl, [lpad, -lpad - cap - i * (lbh + lgap)], [lw - 2 * lpad, lbh]),
            image(style.ACCENT, body.sprites.rounded(lw - 2 * lpad, lbh, 8)),
            button(paths.LAYER_MENU + "/Layer " + label, "layer_show_hide", "onclick"),
            fields,
        ], [obj("Layer " + label + " label",
                [stretch((12, 0, 8, 0)),
                 text(label, 15, style.LAYER_TEXT, style.FONT_BOLD if i < len(body.systems) else style.FONT, "middle_left")])]))
    layer_paths = [paths.LAYER_MENU + "/Layer " + label for label, _ in layer_buttons]
    return [obj("layerSideMenuInOut", [
        rect_transform(tl, tl, [m, -m], [lw, lh]),
        image(style.PANEL, body.sprites.rounded(lw, lh, 12)),
        slide("back", [m, -m], [-lw - 40, -m], False),
        {"kind": "layermenu_script", "Canvasob": "Canvas"},
    ], [
        obj("LayersCaption", [rect_transform(tl, tl, [lpad + 4, -lpad - 2], [lw - 2 * lpad, 24]),
                              text("LAYERS  \u00b7  tap to show or hide", 12, style.TEXT_DIM, style.FONT, "middle_left")]),
        obj("Layer menu", [stretch(), {"kind": "layer_manage", "Gstatus": layer_paths,
                                       "Gstatus_sta": [True] * len(layer_paths), "myColor": style.LAYER_OFF}],
            layer_objects),
    ])]
