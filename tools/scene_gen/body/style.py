"""Screen size, colours and fonts of the body scene's interface."""

CANVAS_W, CANVAS_H = 1280, 720
MARGIN = 16

PANEL = [0.13, 0.16, 0.21, 0.90]
PANEL_SOLID = [0.13, 0.16, 0.21, 1.0]  # a panel that hides what it covers
BUTTON = [0.21, 0.26, 0.33, 1]
TEXT = [0.93, 0.95, 0.97, 1]
TEXT_DIM = [0.62, 0.69, 0.75, 1]
ACCENT = [0.0, 0.85, 1.0, 1]
LAYER_OFF = [0.40, 0.45, 0.50, 1]  # a layer button with some part hidden; on is the code's cyan
LAYER_TEXT = [0.04, 0.07, 0.10, 1]
FONT = "DejaVu Sans"
FONT_BOLD = "DejaVu Sans Bold"

TOP_LEFT, TOP_RIGHT = (0, 1), (1, 1)
BOTTOM_LEFT, BOTTOM_CENTRE = (0, 0), (0.5, 0)
