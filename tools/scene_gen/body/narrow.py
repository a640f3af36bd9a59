"""The layout of the interface on a narrow canvas: a phone held upright, where the screen is
taller than wide (canvas units; the canvas is the reference's short side wide, 720).

From the bottom up: the toolbars' stacks at the corners (three rows), the row of the view and
display tools, the hint, then the information panel as a sheet across the screen; at the top
the parent-name panel and the home button, with the operation buttons in a row beneath them.
The camera frames the model in what is left between the operation row and the sheet.
"""

from . import style

W = 720                                   # the canvas width the narrow layout is drawn for
INNER = W - 2 * style.MARGIN              # a row across the screen
TOOLS_Y = 242                             # the view and display tools' row, above the stacks
HINT_Y, HINT_H = TOOLS_Y + 46 + 10, 30
SHEET_Y, SHEET_H = HINT_Y + HINT_H + 10, 360   # the information sheet
OPS_Y, OPS_H = -94, 60                    # the operation row, from the top
FREE_INSET = (style.MARGIN, SHEET_Y + SHEET_H + 8, style.MARGIN, -OPS_Y + OPS_H + 16)
