"""The layout of the interface on a narrow canvas: a phone held upright, where the screen is
taller than wide. Such a canvas is 400 units wide on a dense phone and up to 720 on a
less dense one, and about twice as tall, so rows across the screen are laid out in fractions of
its width and the panels that stand on their own (dialogs, menus) are drawn for 400 units.

From the bottom up: the grid of tools (COLS columns, three rows; the toggles of the language
and share rows, which open over the upper rows, and the later drawn buttons in the lowest), the
hint, then the
information sheet up to SHEET_TOP of the height; at the top the parent-name panel and the home
button, with the operation buttons in a row beneath them. The camera frames the model in what
is left between the operation row and the sheet. The layers take the sheet's place while they
are open (the sheet leaves), the search and the other dialogs the model's area.

Placings are boxes of four edges, each a (fraction of the parent, offset in units) pair.
"""

from . import style
from .blocks import narrow as narrow_layout

W = 400                                   # the narrowest canvas the layout is drawn for
M = 12                                    # the margin at the screen's edges
GAP = 6
INNER = W - 2 * M                         # a row across the narrowest screen

COLS, ROWS = 5, 3                         # the tools' grid along the bottom
CELL_H = 50
GRID_TOP = M + ROWS * CELL_H + (ROWS - 1) * GAP
HINT_Y, HINT_H = GRID_TOP + 8, 46         # room for three lines at 400 units
SHEET_Y = HINT_Y + HINT_H + 8             # the information sheet's bottom
SHEET_TOP = 0.55                          # and its top, of the canvas height
TOP_H = 56                                # the parent-name panel and the home button
OPS_Y, OPS_H = -(M + TOP_H + 8), 52       # the operation row, from the top
OPS_BOTTOM = OPS_Y - OPS_H
# Far enough below the screen for the tallest canvas (a slide's hidden end).
BELOW = -2 * style.CANVAS_W

# The model's area: between the sheet and the operation row.
FREE = ((0, M), (1, -M), (SHEET_TOP, 8), (1, OPS_BOTTOM - 8))


def edge(e, n=COLS, margin=M, gap=GAP):
    """The left edge of column `e` of `n` across a parent, `margin` in from its sides, as a
    (fraction, offset) pair."""
    return e / n, margin + e * gap - e * (2 * margin + (n - 1) * gap) / n


def columns(c, span=1, n=COLS, margin=M, gap=GAP):
    """The left and right edges of `span` columns from column `c`."""
    f1, o1 = edge(c + span, n, margin, gap)
    return edge(c, n, margin, gap), (f1, o1 - gap)


def full(margin=M):
    """The left and right edges of a row across the parent."""
    return (0, margin), (1, -margin)


def from_bottom(y, h):
    return (0, y), (0, y + h)


def from_top(y, h):
    """`y` (negative) is the top edge from the parent's top."""
    return (1, y - h), (1, y)


def centred(w, x=0):
    return (0.5, x - w / 2), (0.5, x + w / 2)


def box(left, right, bottom, top, slides=(), pivot=(0.5, 0.5), **kw):
    """The narrow placing of a box of four edges. A slide gives, for each of its ends, how far
    the box is moved from this placing. The pivot is the point that stays when a component
    resizes the box."""
    (lf, lo), (rf, ro), (bf, bo), (tf, to) = left, right, bottom, top
    pos = [lo + pivot[0] * (ro - lo), bo + pivot[1] * (to - bo)]
    moved = [(p, [pos[0] + s[0], pos[1] + s[1]], [pos[0] + h[0], pos[1] + h[1]]) for p, s, h in slides]
    return narrow_layout((lf, bf), pivot, pos, [ro - lo, to - bo], anchor_max=(rf, tf), slides=moved, **kw)


def cell(c, row, span=1, **kw):
    """A cell of the tools' grid, `row` 0 at the bottom."""
    return box(*columns(c, span), *from_bottom(M + row * (CELL_H + GAP), CELL_H), **kw)


def cell_width(span=1, width=W):
    """A cell's width on a canvas that wide."""
    (f0, o0), (f1, o1) = columns(0, span)
    return (f1 - f0) * width + o1 - o0


def rounded(body, r):
    """A rounded panel's picture and border, for a box of any size: its corners keep their
    radius `r` and the rest stretches."""
    side = max(4 * r, 16)
    return {"sprite": body.sprites.rounded(side, side, r), "sprite_border": r}


AWAY = 2 * style.CANVAS_W                 # a sideways slide's hidden end, off any screen


def icon_above():
    """A tool's icon, centred at the top of its cell."""
    return box(*centred(22), *from_top(-6, 22))


def label_below(font_size=12):
    """A tool's label, centred under its icon."""
    return box((0, 2), (1, -2), (0, 3), (0, 21), font_size=font_size, alignment="middle_center")


def place_tool(o, body, c, row, span=1, captions=(), icons=()):
    """Gives a tool button (a toolbar-like object with "<name> icon" and "<name> label"
    children) its cell in the grid, with the icon above the label. `captions` and `icons` name
    further children placed as the label and the icon."""
    o["components"].append(cell(c, row, span, **rounded(body, 12)))
    place_parts(o, captions, icons)
    return o


def place_parts(o, captions=(), icons=()):
    labels = {o["name"] + " label", *captions}
    pictures = {o["name"] + " icon", *icons}
    for child in o.get("children", []):
        if child["name"] in labels:
            child["components"].append(label_below())
        elif child["name"] in pictures:
            child["components"].append(icon_above())
