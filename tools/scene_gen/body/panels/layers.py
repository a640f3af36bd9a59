"""The layer menu: slides in on the left when its button is pressed (the operation and parent
panels leave while it is open)."""

from .. import paths, style
from ..model import layer_label_of
from ..blocks import button, image, obj, rect_transform, slide, stretch, text


MAX_ROWS = 15


def objects(body):
    tl, m = style.TOP_LEFT, style.MARGIN
    parents = body.parents
    # A button per system, then one per parent holder.
    layer_buttons = [(layer_label_of(system), [n for s, n in parents if s == system]) for system in body.systems]
    layer_buttons += [(n, [n]) for _, n in parents]
    # Buttons run down in columns of at most MAX_ROWS, so that the menu fits the screen's height.
    bw, lbh, lgap, lpad, cap, cgap = 216, 34, 6, 8, 30, 8
    rows = min(len(layer_buttons), MAX_ROWS)
    cols = -(-len(layer_buttons) // rows)
    lw = 2 * lpad + cols * bw + (cols - 1) * cgap
    lh = cap + rows * (lbh + lgap) - lgap + 2 * lpad
    layer_objects = []
    for i, (label, groups) in enumerate(layer_buttons):
        col, row = divmod(i, rows)
        fields = {"kind": "layer_show_hide", "objname1": groups[0], "status": True}
        for k, g in enumerate(groups[1:18], start=2):
            fields["onjname_%d_" % k] = True
            fields["objname%d" % k] = g
        layer_objects.append(obj("Layer " + label, [
            rect_transform(tl, tl, [lpad + col * (bw + cgap), -lpad - cap - row * (lbh + lgap)], [bw, lbh]),
            image(style.ACCENT, body.sprites.rounded(bw, lbh, 8)),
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
