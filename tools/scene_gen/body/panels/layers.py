"""The layer menu: slides in on the left when its button is pressed (the operation and parent
panels leave while it is open). On a narrow screen it takes the information sheet's place (the
sheet leaves as it opens), its buttons in NARROW_COLUMNS columns that scroll."""

from .. import narrow, paths, style
from ..model import layer_label_of
from ..blocks import button, image, obj, rect_transform, slide, stretch, text

# The layer groups whose names differ between the male and the female model; the model-sex
# choice renames them on the two buttons below.
SEX_GROUPS = {"male": ["Reproductive System", "Urinary System ."],
              "female": ["Reproductive System.", "Breast", "Urinary System."]}
REPRODUCTIVE = "Reproductive system"  # the label of the reproductive-system button
URINARY = "Urinary System"            # the urinary parent common to both models
REPRODUCTIVE_BUTTON = paths.LAYER_MENU + "/Layer " + REPRODUCTIVE
URINARY_BUTTON = paths.LAYER_MENU + "/Layer " + URINARY
BUTTON_W, BUTTON_H = 232 - 16, 34


def shared_parents(body):
    """The parents whose buttons serve both models: all but the groups named apart by sex. A
    group the female model lacks (it has no muscles) is simply not found while she is shown."""
    if not body.female:
        return body.parents
    sex_specific = {n for names in SEX_GROUPS.values() for n in names}
    return [(s, n) for s, n in body.parents if n not in sex_specific]


def layer_buttons(body):
    """(label, groups, extra fields) of each button: one per system, one per parent holder and,
    with both models in the scene, the reproductive-system button; the urinary button also
    shows the urethra of the model on screen as its group 3."""
    parents = shared_parents(body)
    out = [(layer_label_of(system), [n for s, n in parents if s == system], {}) for system in body.systems]
    for _, n in parents:
        extra = {}
        if body.female and n == URINARY:
            extra = {"onjname_3_": True, "objname3": SEX_GROUPS["male"][1]}
        out.append((n, [n], extra))
    if body.female:
        out.append((REPRODUCTIVE, [SEX_GROUPS["male"][0]], {}))
    return out


MAX_ROWS = 12  # the menu then ends above the Help button at the smallest landscape height
NARROW_COLUMNS = 3


def objects(body):
    tl, m = style.TOP_LEFT, style.MARGIN
    layer_buttons_ = layer_buttons(body)
    # Buttons run down in columns of at most MAX_ROWS, so that the menu fits the screen's height.
    bw, lbh, lgap, lpad, cap, cgap = 216, 34, 6, 8, 30, 8
    rows = min(len(layer_buttons_), MAX_ROWS)
    cols = -(-len(layer_buttons_) // rows)
    lw = 2 * lpad + cols * bw + (cols - 1) * cgap
    lh = cap + rows * (lbh + lgap) - lgap + 2 * lpad
    layer_objects = []
    narrow_rows = -(-len(layer_buttons_) // NARROW_COLUMNS)
    narrow_h = narrow_rows * (lbh + lgap) - lgap
    for i, (label, groups, extra) in enumerate(layer_buttons_):
        col, row = divmod(i, rows)
        ncol, nrow = i % NARROW_COLUMNS, i // NARROW_COLUMNS
        fields = {"kind": "layer_show_hide", "objname1": groups[0], "status": True}
        for k, g in enumerate(groups[1:18], start=2):
            fields["onjname_%d_" % k] = True
            fields["objname%d" % k] = g
        fields.update(extra)
        sprite = (body.sprites.badge(bw, lbh, 8, "icon_male") if label == REPRODUCTIVE and body.female
                  else body.sprites.rounded(bw, lbh, 8))
        layer_objects.append(obj("Layer " + label, [
            rect_transform(tl, tl, [lpad + col * (bw + cgap), -lpad - cap - row * (lbh + lgap)], [bw, lbh]),
            image(style.ACCENT, sprite),
            narrow.box(*narrow.columns(ncol, 1, NARROW_COLUMNS, 0, lgap), *narrow.from_top(-nrow * (lbh + lgap), lbh),
                       sprite=sprite, sprite_border=40 if label == REPRODUCTIVE and body.female else 8),
            button(paths.LAYER_MENU + "/Layer " + label, "layer_show_hide", "onclick"),
            fields,
        ], [obj("Layer " + label + " label",
                [stretch((40 if label == REPRODUCTIVE and body.female else 12, 0, 8, 0)),
                 text(label, 15, style.LAYER_TEXT, style.FONT_BOLD if i < len(body.systems) else style.FONT, "middle_left"),
                 narrow.box((0, 40 if label == REPRODUCTIVE and body.female else 8), (1, -4), (0, 0), (1, 0),
                            font_size=13)])]))
    layer_paths = [paths.LAYER_MENU + "/Layer " + label for label, _, _ in layer_buttons_]
    return [obj("layerSideMenuInOut", [
        rect_transform(tl, tl, [m, -m], [lw, lh]),
        image(style.PANEL, body.sprites.rounded(lw, lh, 12)),
        slide("back", [m, -m], [-lw - 40, -m], False),
        narrow.box(*narrow.full(), (0, narrow.SHEET_Y), (narrow.SHEET_TOP, 0),
                   slides=[("back", (0, 0), (-narrow.AWAY, 0))], **narrow.rounded(body, 12)),
        {"kind": "layermenu_script", "Canvasob": "Canvas"},
    ], [
        obj("LayersCaption", [rect_transform(tl, tl, [lpad + 4, -lpad - 2], [lw - 2 * lpad, 24]),
                              text("LAYERS  \u00b7  tap to show or hide", 12, style.TEXT_DIM, style.FONT, "middle_left"),
                              narrow.box(*narrow.full(lpad + 4), *narrow.from_top(-lpad - 2, 24))]),
        # The whole panel where its buttons fit; on a narrow screen the view under the caption
        # that they scroll in.
        obj("Layer scroll", [stretch(), {"kind": "ScrollRect", "content": paths.LAYER_MENU, "vertical": True,
                                         "horizontal": False},
                             narrow.box(*narrow.full(lpad), (0, lpad), (1, -lpad - cap))], [
            obj("Layer menu", [stretch(), {"kind": "layer_manage", "Gstatus": layer_paths,
                                           "Gstatus_sta": [True] * len(layer_paths), "myColor": style.LAYER_OFF},
                               narrow.box((0, 0), (1, 0), *narrow.from_top(0, narrow_h), pivot=(0.5, 1))],
                layer_objects),
        ]),
    ])]
