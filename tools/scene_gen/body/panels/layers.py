"""The layer menu: slides in on the left when its button is pressed (the operation and parent
panels leave while it is open). On a narrow screen it takes the information sheet's place (the
sheet leaves as it opens), its columns side by side across it and scrolling."""

from .. import narrow, paths, style
from ..model import layer_label_of
from ..blocks import button, image, obj, rect_transform, slide, stack, stretch, text, text_fit

# The layer groups whose names differ between the male and the female model; the model-sex
# choice renames them on the two buttons below.
SEX_GROUPS = {"male": ["Reproductive System", "Urinary System ."],
              "female": ["Reproductive System.", "Breast", "Urinary System."]}
REPRODUCTIVE = "Reproductive system"  # the label of the reproductive-system button
URINARY = "Urinary System"            # the urinary parent common to both models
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


def columns(body):
    """(rows, number of columns) of the menu's grid."""
    n = len(layer_buttons(body))
    rows = min(n, MAX_ROWS)
    return rows, -(-n // rows)


def column_path(col):
    return paths.LAYER_MENU + "/Layer column %d" % (col + 1)


def button_path(body, label):
    """The path of the button with that label: in its column of the menu."""
    rows, _ = columns(body)
    i = [b[0] for b in layer_buttons(body)].index(label)
    return column_path(i // rows) + "/Layer " + label


def objects(body):
    tl, m = style.TOP_LEFT, style.MARGIN
    layer_buttons_ = layer_buttons(body)
    # Buttons run down in columns of at most MAX_ROWS, so that the menu fits the screen's height.
    # A column is as wide as its widest label needs at the least text size: its buttons stretch
    # across it, the columns after it move along, and the menu grows to hold them.
    bw, lbh, lgap, lpad, cap, cgap = 216, 34, 6, 8, 30, 8
    rows, cols = columns(body)
    lw = 2 * lpad + cols * bw + (cols - 1) * cgap
    lh = cap + rows * (lbh + lgap) - lgap + 2 * lpad
    narrow_h = rows * (lbh + lgap) - lgap
    column_buttons = [[] for _ in range(cols)]
    for i, (label, groups, extra) in enumerate(layer_buttons_):
        col, row = divmod(i, rows)
        fields = {"kind": "layer_show_hide", "objname1": groups[0], "status": True}
        for k, g in enumerate(groups[1:18], start=2):
            fields["onjname_%d_" % k] = True
            fields["objname%d" % k] = g
        fields.update(extra)
        badge = label == REPRODUCTIVE and body.female
        sprite = body.sprites.badge(bw, lbh, 8, "icon_male") if badge else body.sprites.rounded(bw, lbh, 8)
        path = column_path(col) + "/Layer " + label
        column_buttons[col].append(obj("Layer " + label, [
            rect_transform(tl, tl, [0, -row * (lbh + lgap)], [0, lbh], (1, 1)),
            # A badge keeps its icon (10 in, 22 wide) as it is when the button widens.
            image(style.ACCENT, sprite, border=32 if badge else None),
            button(path, "layer_show_hide", "onclick"),
            fields,
        ], [obj("Layer " + label + " label",
                [stretch((40 if badge else 12, 0, 8, 0)),
                 text(label, 15, style.LAYER_TEXT, style.FONT_BOLD if i < len(body.systems) else style.FONT, "middle_left"),
                 narrow.box((0, 40 if badge else 8), (1, -4), (0, 0), (1, 0), font_size=13)])]))
    column_objects = [obj("Layer column %d" % (col + 1), [
        rect_transform(tl, tl, [lpad + col * (bw + cgap), -lpad - cap], [bw, rows * (lbh + lgap) - lgap]),
        text_fit([column_path(col) + "/" + b["name"] + "/" + b["name"] + " label" for b in buttons],
                 width=True, height=False),
        # A share of the screen's width on a narrow one, where long labels take two lines.
        narrow.box(*narrow.columns(col, 1, cols, 0, lgap), *narrow.from_top(0, narrow_h), fit_width=False),
    ], buttons) for col, buttons in enumerate(column_buttons)]
    layer_paths = [button_path(body, label) for label, _, _ in layer_buttons_]
    return [obj("layerSideMenuInOut", [
        rect_transform(tl, tl, [m, -m], [lw, lh]),
        image(style.PANEL, body.sprites.rounded(lw, lh, 12)),
        # Hidden far enough out for the widest the menu grows to.
        slide("back", [m, -m], [-2 * lw - 40, -m], False),
        narrow.box(*narrow.full(), (0, narrow.SHEET_Y), (narrow.SHEET_TOP, 0),
                   slides=[("back", (0, 0), (-narrow.AWAY, 0))], **narrow.rounded(body, 12)),
        {"kind": "layermenu_script", "Canvasob": "Canvas"},
        stack("right", [column_path(col) for col in range(cols)]),
    ], [
        obj("LayersCaption", [rect_transform(tl, tl, [lpad + 4, -lpad - 2], [-2 * lpad, 24], (1, 1)),
                              text("LAYERS  \u00b7  tap to show or hide", 12, style.TEXT_DIM, style.FONT, "middle_left")]),
        # The whole panel where its columns fit; on a narrow screen the view under the caption
        # that they scroll in.
        obj("Layer scroll", [stretch(), {"kind": "ScrollRect", "content": paths.LAYER_MENU, "vertical": True,
                                         "horizontal": False},
                             narrow.box(*narrow.full(lpad), (0, lpad), (1, -lpad - cap))], [
            obj("Layer menu", [stretch(), {"kind": "layer_manage", "Gstatus": layer_paths,
                                           "Gstatus_sta": [True] * len(layer_paths), "myColor": style.LAYER_OFF},
                               narrow.box((0, 0), (1, 0), *narrow.from_top(0, narrow_h), pivot=(0.5, 1))],
                column_objects),
        ]),
    ])]
